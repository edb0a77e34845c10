/*
 * Reads and writes packed tables, whose end is marked only by a zero byte where the next text
 * would begin.
 */
#include "parser/grammar/table.h"

#include <cstring>

#include "foundation/core/byte_order.h"

namespace zu {

bool TableReader::read(TableRecord* record) {
  if (!next_ || *next_ == '\0') return false;
  record->text = next_;
  // For "ab" this skips three bytes, the zero included, to reach the value.
  next_ += record->text.size() + 1;
  record->value = loadBigEndian<int16_t>(next_);
  next_ += sizeof record->value;
  return true;
}

ZuStatus packTable(std::span<const resourceElement> elements, Buffer<char>* table) {
  for (const auto& [text, id] : elements) {
    if (!text || *text == '\0') return ZuStatus::Failure;
    char value[sizeof id];
    storeBigEndian(value, id);
    ZU_TRY(table->append({text, std::strlen(text) + 1}));
    ZU_TRY(table->append(value));
  }
  return table->push('\0');
}

}  // namespace zu
