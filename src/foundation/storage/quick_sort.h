#pragma once

#include <cstdint>

#include "foundation/core/status.h"
#include "foundation/storage/record_slots.h"
#include "foundation/storage/sort_keys.h"

namespace zu {

// Sorts the slots from `low` to `high`, both included, in place. Even where the keys make no
// consistent order, it touches no other slot. Input that is made to defeat the choice of pivots
// takes O(n log n) comparisons too: SortTooDeep, which loses no record, only guards the list of
// waiting parts.
ZuStatus quickSortSlots(const RecordSlots& slots, uint32_t low, uint32_t high, const SortKeys& keys,
                        uint32_t startKey);

}  // namespace zu
