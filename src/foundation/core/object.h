#pragma once

#include <cstddef>

#include "foundation/core/export.h"
#include "foundation/core/memory.h"

namespace zu {

// The root of every polymorphic class. `new` and std::make_unique on a ZuObject never throw: they
// give null, with the out-of-memory mark on the calling thread's error list.
class ZU_API ZuObject {
 public:
  virtual ~ZuObject() = default;

  // Negative when this object sorts before the other, positive when after. Here all are equal.
  virtual int compare(const ZuObject* other) const;

  static void* operator new(size_t size) noexcept { return ramAllocC(size); }
  static void* operator new[](size_t size) noexcept { return ramAllocC(size); }
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void* object) noexcept { ramFreeC(object); }
  static void operator delete[](void* objects) noexcept { ramFreeC(objects); }

  constexpr ZuObject() = default;

 protected:
  ZuObject(const ZuObject&) = default;
  ZuObject& operator=(const ZuObject&) = default;
};

// -1, 0 or 1: the usual result of a compare().
template <typename T>
constexpr int threeWay(const T& a, const T& b) {
  return (b < a) - (a < b);
}

}  // namespace zu
