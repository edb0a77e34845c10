#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

#include "foundation/containers/array.h"

namespace zu {

// The items of an array that holds only objects of class T, for range-for and <algorithm>:
//
//   for (ZuString* line : ItemsOf<ZuString>(lines)) ...
//
// It borrows the array.
template <typename T>
class ItemsOf {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = ptrdiff_t;
    using pointer = void;
    using reference = T*;

    Iterator() = default;
    Iterator(const ZuArray& array, uint32_t index) : array_(&array), index_(index) {}

    T* operator*() const { return static_cast<T*>(array_->at(index_)); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) { return {*array_, index_++}; }
    bool operator==(const Iterator&) const = default;

    uint32_t index() const { return index_; }

   private:
    const ZuArray* array_ = nullptr;
    uint32_t index_ = 0;
  };

  explicit ItemsOf(const ZuArray& array) : array_(array) {}

  Iterator begin() const { return {array_, 0}; }
  Iterator end() const { return {array_, array_.count()}; }

 private:
  const ZuArray& array_;
};

// Hands a new object over to an array, or destroys it. Null, the result of a failed allocation,
// is a failure: `ZU_TRY(addOwned(lines, std::make_unique<ZuString>()));`
template <typename Array, typename T>
ZuStatus addOwned(Array& array, std::unique_ptr<T> item) {
  if (!item) return ZuStatus::Failure;
  ZU_TRY(array.add(item.get()));
  static_cast<void>(item.release());
  return ZuStatus::Success;
}

// A ZuArray, or a ZuSortedArray, of objects of class T.
template <typename T, typename Array = ZuArray>
class ArrayOf : public Array {
 public:
  using Array::Array;

  T* at(uint32_t index) const { return static_cast<T*>(Array::at(index)); }
  T* last() const { return at(this->count() - 1); }

  auto begin() const { return ItemsOf<T>(*this).begin(); }
  auto end() const { return ItemsOf<T>(*this).end(); }

  ZuStatus add(T* item) { return Array::add(item); }
  ZuStatus add(std::unique_ptr<T> item) { return addOwned(*this, std::move(item)); }
};

}  // namespace zu
