#include "foundation/core/memory.h"

#include <malloc.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "foundation/core/posting.h"

namespace zu {
namespace {

constexpr size_t kLargestBlock = PTRDIFF_MAX;
constexpr uint16_t kLargestBoundary = 4096;

template <typename To, typename From>
To* copyUnitForUnit(const From* text, uint32_t count) {
  RamPtr<To[]> copy = ramAllocArray<To>(uint64_t{count} + 1);
  if (!copy) return nullptr;
  *std::transform(text, text + count, copy.get(),
                  [](From unit) { return static_cast<To>(static_cast<uint8_t>(unit)); }) = 0;
  return copy.release();
}

uint32_t atLeastZero(int32_t count) { return static_cast<uint32_t>(std::max(count, 0)); }

template <typename T>
T roundUp(T value, uint16_t boundary) {
  const T mask = boundary - 1;
  return static_cast<T>((value + mask) & ~mask);
}

}  // namespace

void* ramAllocC(size_t size) {
  void* block = size <= kLargestBlock ? std::malloc(std::max<size_t>(size, 1)) : nullptr;
  if (!block) ramAddMemoryError();
  return block;
}

void ramFreeC(void* block) { std::free(block); }

ZuStatus ramResize(void** block, size_t size) {
  void* resized = size <= kLargestBlock ? std::realloc(*block, std::max<size_t>(size, 1)) : nullptr;
  if (!resized) return failOutOfMemory();
  *block = resized;
  return ZuStatus::Success;
}

ZuStatus ramResizeZ(void** block, size_t size) {
  const size_t kept = malloc_usable_size(*block);
  ZU_TRY(ramResize(block, size));
  if (size > kept) std::memset(static_cast<char*>(*block) + kept, 0, size - kept);
  return ZuStatus::Success;
}

size_t ramSize(const void*) { return 0; }

char16_t* ramAllocStrW(const char* text, uint32_t count) {
  return copyUnitForUnit<char16_t>(text, count);
}

char16_t* ramAllocStrW(const char* text, int32_t count) {
  return ramAllocStrW(text, atLeastZero(count));
}

char* ramAllocStr(const char16_t* text, uint32_t count) {
  return copyUnitForUnit<char>(text, count);
}

char* ramAllocStr(const char16_t* text, int32_t count) {
  return ramAllocStr(text, atLeastZero(count));
}

void memCopyHuge(void* destination, const void* source, size_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  for (size_t i = 0; i < count; ++i) to[i] = from[i];
}

void memFillHuge(void* destination, uint8_t value, size_t count) {
  std::fill_n(static_cast<uint8_t*>(destination), count, value);
}

void memWipe(void* secret, size_t size) {
  if (secret) explicit_bzero(secret, size);
}

bool verifyByteBoundary(uint16_t boundary) {
  return boundary > 1 && boundary <= kLargestBoundary && std::has_single_bit(boundary);
}

void alignOnByteBoundary(uint32_t& value, uint16_t boundary) { value = roundUp(value, boundary); }

void alignOnByteBoundary(uint16_t& value, uint16_t boundary) { value = roundUp(value, boundary); }

void alignOnByteBoundary(void*& pointer, uint16_t boundary) {
  pointer = reinterpret_cast<void*>(roundUp(reinterpret_cast<uintptr_t>(pointer), boundary));
}

}  // namespace zu
