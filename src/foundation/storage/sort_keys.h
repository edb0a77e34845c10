#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "foundation/core/buffer.h"
#include "foundation/core/byte_order.h"
#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// Where several kinds are given, Object wins over Text, and Text over Custom.
enum class SortKeyFlag : uint16_t {
  Binary = 0,  // unsigned bytes
  Descending = 0x1,
  Text = 0x2,    // by the locale's collation
  Custom = 0x4,  // by the key's function; as Binary while it has none
  Object = 0x8,  // the record begins with a ZuObject pointer, whatever the key's offset
};

template <>
inline constexpr bool kIsFlagSet<SortKeyFlag> = true;

// Is given the addresses of the key in two records. Negative when the first sorts before.
using SortKeyFunction = int (*)(void* context, const void* a, const void* b);

struct SortKey {
  SortKeyFlag flags = SortKeyFlag::Binary;
  uint16_t length = 0;
  uint32_t offset = 0;
  SortKeyFunction function = nullptr;
  void* context = nullptr;
};

// The keys of a sort, and the order of records that they make. Comparing cannot fail.
class ZU_API SortKeys {
 public:
  static constexpr uint32_t kLimit = 64;

  uint32_t count() const { return count_; }

  ZuStatus add(SortKeyFlag flags, uint32_t offset, uint16_t length);
  ZuStatus setFunction(uint32_t index, SortKeyFunction function, void* context);

  // -1, 0 or 1, by the keys from `startKey` on.
  int compare(const uint8_t* a, const uint8_t* b, uint32_t startKey) const {
    for (uint32_t index = startKey; index < count_; ++index) {
      const SortKey& key = keys_[index];
      const int order = compareKey(key, a, b);
      if (order != 0) return has(key.flags, SortKeyFlag::Descending) ? -order : order;
    }
    return 0;
  }

  // On how many of the first `limit` keys the records agree before they differ.
  uint32_t countEqual(const uint8_t* a, const uint8_t* b, uint32_t limit) const;

 private:
  // Most keys differ within their first word, and then need no call.
  static int compareBytes(const uint8_t* a, const uint8_t* b, size_t length) {
    if (length >= sizeof(uint64_t)) {
      const int order = threeWay(loadBigEndian<uint64_t>(a), loadBigEndian<uint64_t>(b));
      if (order != 0 || length == sizeof(uint64_t)) return order;
    }
    return threeWay(std::memcmp(a, b, length), 0);
  }

  int compareKey(const SortKey& key, const uint8_t* a, const uint8_t* b) const {
    if (without(key.flags, SortKeyFlag::Descending) != SortKeyFlag::Binary) {
      return compareByKind(key, a, b);
    }
    return compareBytes(a + key.offset, b + key.offset, key.length);
  }

  int compareByKind(const SortKey& key, const uint8_t* a, const uint8_t* b) const;
  int compareTexts(const uint8_t* a, const uint8_t* b, size_t length) const;

  std::array<SortKey, kLimit> keys_;
  uint32_t count_ = 0;
  mutable Buffer<char> texts_;  // room for two terminated copies of any text key
};

}  // namespace zu
