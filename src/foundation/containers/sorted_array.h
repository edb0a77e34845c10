#pragma once

#include <cstdint>

#include "foundation/containers/array.h"
#include "foundation/containers/integer_array.h"
#include "foundation/core/export.h"

namespace zu {

// Objects in the order of their compare(); equal ones stay in the order in which they came.
class ZU_API ZuSortedArray : public ZuArray {
 public:
  using ZuArray::ZuArray;

  // An appending array adds at the end, and is in order only after realResort().
  void setAppending(bool appending) { appending_ = appending; }

  ZuStatus add(ZuObject* object);

  // True with the index of some equal item, or false with the index where the object belongs.
  bool findIndexOf(const ZuObject* object, uint32_t& index) const;

  // The end of the run of items after `index` that equal the object; `index` when there are none.
  uint32_t findIndexOfLastKey(const ZuObject* object, uint32_t index) const;

  // Finds the first equal item of an array that need not be in order.
  bool seqFindIndexOf(const ZuObject* object, uint32_t& index) const;

  // Sorts the items. Where there are more than four, equal ones may change places.
  ZuStatus realResort();

  // Keep only the first of each run of equal items, and destroy the others or leave them alive.
  void deleteDuplicates();
  void removeDuplicates();

 private:
  void dropDuplicates(void (ZuArray::*drop)(uint32_t));

  bool appending_ = false;
};

// Integers in ascending order, with the operations of ZuSortedArray.
class ZU_API ZuSortedArrayZUSIZE_T : public ZuArrayZUSIZE_T {
 public:
  ZuStatus add(uint32_t value);
  bool findIndexOf(uint32_t value, uint32_t& index) const;
  uint32_t findIndexOfLastKey(uint32_t value, uint32_t index) const;
};

}  // namespace zu
