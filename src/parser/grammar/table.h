#pragma once

// A grammar is a table of productions and their numbers; a keyword list is a table of words and
// their token codes. Each comes as an array of resourceElement, or packed: for every record the
// text, a zero byte and the 16-bit value with its high byte first, and at the end a zero byte.

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

struct resourceElement {
  const char* text;  // never empty
  uint16_t id;
};

struct TableRecord {
  std::string_view text;  // terminated
  int16_t value;
};

// Walks through a packed table. A null table is empty.
class ZU_API TableReader {
 public:
  explicit TableReader(const void* table) : next_(static_cast<const char*>(table)) {}

  // False at the end.
  bool read(TableRecord* record);

 private:
  const char* next_;
};

// Fails on an empty text, which would hide the records behind it.
ZU_API ZuStatus packTable(std::span<const resourceElement> elements, Buffer<char>* table);

}  // namespace zu
