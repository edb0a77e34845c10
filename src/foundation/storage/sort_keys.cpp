/*
 * Stores the keys of a sort and compares two records by them, one key at a time. The inline
 * comparison in the header deals with plain bytes itself and comes here for objects, texts and
 * custom functions. Text comparison relies on the room that add reserved beforehand.
 */
#include "foundation/storage/sort_keys.h"

#include <algorithm>

#include "foundation/core/posting.h"
#include "foundation/text/collation.h"

namespace zu {
namespace {

const ZuObject* objectOf(const uint8_t* record) {
  return static_cast<const ZuObject*>(loadNative<const void*>(record));
}

}  // namespace

ZuStatus SortKeys::add(SortKeyFlag flags, uint32_t offset, uint16_t length) {
  if (count_ == kLimit) return fail(Message::TooManySortKeys);
  // Room for both copies and their terminators, 42 characters for a length of 20. It is reserved
  // before the key is counted, so a failure leaves the keys as they were.
  if (has(flags, SortKeyFlag::Text)) ZU_TRY(texts_.reserve(2 * (uint64_t{length} + 1)));
  keys_[count_++] = {.flags = flags, .length = length, .offset = offset};
  return ZuStatus::Success;
}

ZuStatus SortKeys::setFunction(uint32_t index, SortKeyFunction function, void* context) {
  if (index >= count_) return fail(Message::NoSuchSortKey, index);
  keys_[index].function = function;
  keys_[index].context = context;
  return ZuStatus::Success;
}

uint32_t SortKeys::countEqual(const uint8_t* a, const uint8_t* b, uint32_t limit) const {
  uint32_t equal = 0;
  while (equal < std::min(limit, count_) && compareKey(keys_[equal], a, b) == 0) ++equal;
  return equal;
}

int SortKeys::compareByKind(const SortKey& key, const uint8_t* a, const uint8_t* b) const {
  if (has(key.flags, SortKeyFlag::Object)) return threeWay(objectOf(a)->compare(objectOf(b)), 0);
  a += key.offset;
  b += key.offset;
  if (has(key.flags, SortKeyFlag::Text)) return compareTexts(a, b, key.length);
  if (has(key.flags, SortKeyFlag::Custom) && key.function) {
    // The function may return any int, and a descending key negates the result, which would
    // overflow for the lowest int.
    return threeWay(key.function(key.context, a, b), 0);
  }
  return compareBytes(a, b, key.length);
}

// The form of strCompareIntl that takes lengths allocates for long texts, and could not report it.
int SortKeys::compareTexts(const uint8_t* a, const uint8_t* b, size_t length) const {
  // Every text comparison overwrites these copies, so two must not run at once on the same
  // SortKeys.
  char* first = texts_.data();
  char* second = first + length + 1;
  *std::copy_n(a, length, first) = '\0';
  *std::copy_n(b, length, second) = '\0';
  return strCompareIntl(first, second);
}

}  // namespace zu
