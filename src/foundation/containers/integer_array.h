#pragma once

#include <cstdint>

#include "foundation/containers/array.h"
#include "foundation/core/export.h"

namespace zu {

// An array whose slots hold integers instead of pointers.
template <typename Integer>
class ZU_API IntegerArray : public ZuArray {
 public:
  constexpr IntegerArray() = default;

  Integer at(uint32_t index) const { return fromSlot(slot(index)); }
  Integer last() const { return at(count() - 1); }
  void setAt(uint32_t index, Integer value) { slot(index) = toSlot(value); }

  ZuStatus add(Integer value) { return addAtIndex(value, count()); }
  ZuStatus addAtIndex(Integer value, uint32_t index) { return insertSlot(toSlot(value), index); }

  // There is nothing to destroy.
  void deleteAtIndex(uint32_t index) = delete;
  void deleteContents() = delete;

 protected:
  static Integer fromSlot(const void* slot) {
    return static_cast<Integer>(reinterpret_cast<uintptr_t>(slot));
  }
  static void* toSlot(Integer value) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): it is never dereferenced.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
  }
};

class ZU_API ZuArrayZUSIZE_T : public IntegerArray<uint32_t> {};
class ZU_API ZuArrayZUSSIZE_T : public IntegerArray<int32_t> {};
class ZU_API ZuArrayU32 : public IntegerArray<uint32_t> {};
class ZU_API ZuArrayS32 : public IntegerArray<int32_t> {};

}  // namespace zu
