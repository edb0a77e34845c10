#include "foundation/config/bit_array.h"

#include <algorithm>
#include <climits>

namespace zu {
namespace {

uint8_t maskOf(uint32_t position) { return static_cast<uint8_t>(1U << position % CHAR_BIT); }

}  // namespace

ZuStatus ZuBitArray::resize(uint32_t count) {
  ZU_TRY(bytes_.resize((uint64_t{count} + CHAR_BIT - 1) / CHAR_BIT));
  // The spare bits of the last byte stay clear, for the next growth.
  if (count % CHAR_BIT != 0) bytes_.back() &= maskOf(count) - 1;
  count_ = count;
  return ZuStatus::Success;
}

bool ZuBitArray::isSet(uint32_t position) const {
  return position < count_ && (bytes_[position / CHAR_BIT] & maskOf(position)) != 0;
}

void ZuBitArray::set(uint32_t position) {
  if (position < count_) bytes_[position / CHAR_BIT] |= maskOf(position);
}

void ZuBitArray::clear(uint32_t position) {
  if (position < count_) bytes_[position / CHAR_BIT] &= ~maskOf(position);
}

void ZuBitArray::clearAll() { std::ranges::fill(bytes_, 0); }

}  // namespace zu
