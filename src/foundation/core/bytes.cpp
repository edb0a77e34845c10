#include "foundation/core/bytes.h"

#include <algorithm>
#include <cstring>

#include "foundation/core/byte_order.h"
#include "foundation/core/memory.h"
#include "foundation/core/object.h"

namespace zu {
namespace {

// A number that rises with the double: its bits, with the order of the negative ones reversed.
uint64_t sortKeyOfDouble(const void* stored) {
  constexpr uint64_t kSignBit = uint64_t{1} << 63;
  const auto bits = loadBigEndian<uint64_t>(stored);
  return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}

}  // namespace

void BUTMEMCP(void* destination, const void* source, size_t count) {
  memCopyHuge(destination, source, count);
}

void BUTMMCPD(void* destination, const void* source, size_t count) {
  if (count > 0) std::memmove(destination, source, count);
}

void fastMemCopy(void* destination, const void* source, size_t count) {
  if (count > 0) std::memcpy(destination, source, count);
}

void memCopyAligned(void* destination, const void* source, size_t count) {
  fastMemCopy(destination, source, count);
}

// A word at a time, since records are mostly a few words long; the rest byte by byte.
void BUTMMSWP(void* a, void* b, size_t count) {
  if (a == b) return;
  auto* first = static_cast<uint8_t*>(a);
  auto* second = static_cast<uint8_t*>(b);
  for (; count >= sizeof(uint64_t); count -= sizeof(uint64_t)) {
    const auto word = loadNative<uint64_t>(first);
    storeNative(first, loadNative<uint64_t>(second));
    storeNative(second, word);
    first += sizeof(uint64_t);
    second += sizeof(uint64_t);
  }
  std::swap_ranges(first, first + count, second);
}

void* butswap(void* records, uint16_t first, uint16_t second, uint16_t recordSize) {
  auto* base = static_cast<uint8_t*>(records);
  BUTMMSWP(base + size_t{first} * recordSize, base + size_t{second} * recordSize, recordSize);
  return records;
}

void BUTU8FIL(void* destination, int value, size_t count) {
  memFillHuge(destination, static_cast<uint8_t>(value), count);
}

void memZero(void* destination, size_t count) { memWipe(destination, count); }

void memZero4Byte(void* destination, size_t words) {
  memWipe(destination, words * sizeof(uint32_t));
}

int BUTMMCMP(const void* a, const void* b, size_t count) {
  return count == 0 ? 0 : threeWay(std::memcmp(a, b, count), 0);
}

int memCompareHuge(const void* a, const void* b, size_t count) { return BUTMMCMP(a, b, count); }

bool memEqual(const void* a, const void* b, size_t count) { return BUTMMCMP(a, b, count) == 0; }

bool memEqualCi(const void* text, const void* upper, const void* lower, size_t count) {
  const auto at = [](const void* bytes, size_t i) { return static_cast<const uint8_t*>(bytes)[i]; };
  for (size_t i = 0; i < count; ++i) {
    if (at(text, i) != at(upper, i) && at(text, i) != at(lower, i)) return false;
  }
  return true;
}

int floatCompare(const void* a, const void* b) {
  return threeWay(sortKeyOfDouble(a), sortKeyOfDouble(b));
}

size_t BUTSTLEN(const char* text) { return std::strlen(text); }

int BUTSTCMP(const char* a, const char* b) { return threeWay(std::strcmp(a, b), 0); }

char* BUTSTCPY(char* destination, const char* source) {
  const size_t length = std::strlen(source);
  std::memmove(destination, source, length + 1);
  return destination + length;
}

char* BUTSTCAT(char* destination, const char* source) {
  return BUTSTCPY(destination + std::strlen(destination), source);
}

}  // namespace zu
