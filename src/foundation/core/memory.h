#pragma once

// Allocation that reports failure instead of throwing: a null result or Failure comes with the
// out-of-memory mark on the calling thread's error list. Blocks are plain malloc blocks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// A size of 0 gives a block of one byte.
[[nodiscard]] ZU_API void* ramAllocC(size_t size);
ZU_API void ramFreeC(void* block);

// Resizes *block and keeps its contents; on failure it stays as it was. Sizes are not tracked, so
// the bytes gained are zero only as far as the old block's size is known to the system allocator.
ZU_API ZuStatus ramResizeZ(void** block, size_t size);

// As ramResizeZ, but leaves the bytes gained uninitialised.
ZU_API ZuStatus ramResize(void** block, size_t size);

// Always 0: sizes are not tracked.
ZU_API size_t ramSize(const void* block);

// Terminated copies, unit for unit: right only for ISO-8859-1 text. A negative count means 0.
[[nodiscard]] ZU_API char16_t* ramAllocStrW(const char* text, uint32_t count);
[[nodiscard]] ZU_API char16_t* ramAllocStrW(const char* text, int32_t count);
[[nodiscard]] ZU_API char* ramAllocStr(const char16_t* text, uint32_t count);
[[nodiscard]] ZU_API char* ramAllocStr(const char16_t* text, int32_t count);

// Copies upwards byte by byte: a destination that overlaps the source from above gets a pattern.
ZU_API void memCopyHuge(void* destination, const void* source, size_t count);
ZU_API void memFillHuge(void* destination, uint8_t value, size_t count);

// Zeroes a secret in a way that the optimiser cannot drop. Null is allowed.
ZU_API void memWipe(void* secret, size_t size);

// True for the powers of two from 2 to 4096.
ZU_API bool verifyByteBoundary(uint16_t boundary);

// Round up to a multiple of the boundary, which is a power of two.
ZU_API void alignOnByteBoundary(uint32_t& value, uint16_t boundary);
ZU_API void alignOnByteBoundary(uint16_t& value, uint16_t boundary);
ZU_API void alignOnByteBoundary(void*& pointer, uint16_t boundary);

// A deleter that calls a function: Owned<UConverter, ucnv_close>.
template <auto Release>
struct ReleaseWith {
  template <typename T>
  void operator()(T* resource) const {
    Release(resource);
  }
};

template <typename T, auto Release>
using Owned = std::unique_ptr<T, ReleaseWith<Release>>;

template <typename T>
using RamPtr = Owned<T, ramFreeC>;

// The bytes in `count` elements; where that overflows, a size that no allocation can satisfy.
template <typename T>
constexpr size_t bytesIn(uint64_t count) {
  constexpr size_t kSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression): T may be a pointer
  return count > SIZE_MAX / kSize ? SIZE_MAX : static_cast<size_t>(count) * kSize;
}

// An uninitialised array, or null.
template <typename T>
[[nodiscard]] RamPtr<T[]> ramAllocArray(uint64_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  return RamPtr<T[]>(static_cast<T*>(ramAllocC(bytesIn<T>(count))));
}

}  // namespace zu
