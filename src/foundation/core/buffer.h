#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "foundation/core/memory.h"
#include "foundation/core/status.h"

namespace zu {

enum class Secrecy { Plain, Secret };

// A growable array of plain values: std::vector for code that cannot throw. A growth that fails
// leaves the contents as they were. It converts to std::span; growing moves the elements.
template <typename T, Secrecy kSecrecy = Secrecy::Plain>
class Buffer {
 public:
  constexpr Buffer() = default;
  Buffer(Buffer&& other) noexcept { swap(other); }
  Buffer& operator=(Buffer other) noexcept {
    swap(other);
    return *this;
  }
  ~Buffer() {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (kSecrecy == Secrecy::Secret) memWipe(data_, bytesIn<T>(capacity_));
    ramFreeC(data_);
  }

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }

  T* data() { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  T& back() { return data_[size_ - 1]; }
  T& operator[](size_t index) { return data_[index]; }

  const T* data() const { return data_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& back() const { return data_[size_ - 1]; }
  const T& operator[](size_t index) const { return data_[index]; }

  ZuStatus reserve(uint64_t capacity) {
    if (capacity <= capacity_) return ZuStatus::Success;
    Buffer grown;
    grown.data_ = ramAllocArray<T>(capacity).release();
    if (!grown.data_) return ZuStatus::Failure;
    grown.capacity_ = static_cast<size_t>(capacity);
    grown.size_ = size_;
    std::copy_n(data_, size_, grown.data_);
    swap(grown);
    return ZuStatus::Success;
  }

  // New elements are value-initialised.
  ZuStatus resize(uint64_t size) {
    ZU_TRY(makeRoom(size));
    if (size > size_) std::fill(end(), data_ + size, T{});
    size_ = static_cast<size_t>(size);
    return ZuStatus::Success;
  }

  ZuStatus push(T value) {
    ZU_TRY(makeRoom(uint64_t{size_} + 1));
    data_[size_++] = value;
    return ZuStatus::Success;
  }

  // The values must not lie in this buffer.
  ZuStatus append(std::span<const T> values) {
    ZU_TRY(makeRoom(uint64_t{size_} + values.size()));
    std::copy(values.begin(), values.end(), end());
    size_ += values.size();
    return ZuStatus::Success;
  }

  ZuStatus assign(std::span<const T> values) {
    ZU_TRY(reserve(values.size()));
    clear();
    return append(values);
  }

  // These keep the memory.
  void pop() { --size_; }
  void truncate(size_t size) { size_ = std::min(size, size_); }
  void clear() { size_ = 0; }

  void swap(Buffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  ZuStatus makeRoom(uint64_t size) {
    return size <= capacity_ ? ZuStatus::Success : reserve(std::max(size, uint64_t{capacity_} * 2));
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Wipes every block before it gives it back.
template <typename T>
using SecretBuffer = Buffer<T, Secrecy::Secret>;

}  // namespace zu
