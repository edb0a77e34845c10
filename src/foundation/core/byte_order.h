#pragma once

// Integers as they lie in files and on the wire, at any alignment and on any machine.

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace zu {

template <std::integral T>
constexpr T swapBytes(T value) {
  if constexpr (sizeof(T) == 2) return static_cast<T>(__builtin_bswap16(value));
  if constexpr (sizeof(T) == 4) return static_cast<T>(__builtin_bswap32(value));
  if constexpr (sizeof(T) == 8) return static_cast<T>(__builtin_bswap64(value));
  return value;
}

template <typename T>
T loadNative(const void* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

template <typename T>
void storeNative(void* bytes, T value) {
  std::memcpy(bytes, &value, sizeof value);
}

template <std::integral T>
T load(const void* bytes, std::endian order) {
  const T value = loadNative<T>(bytes);
  return order == std::endian::native ? value : swapBytes(value);
}

template <std::integral T>
void store(void* bytes, T value, std::endian order) {
  storeNative(bytes, order == std::endian::native ? value : swapBytes(value));
}

template <std::integral T>
T loadBigEndian(const void* bytes) {
  return load<T>(bytes, std::endian::big);
}

template <std::integral T>
T loadLittleEndian(const void* bytes) {
  return load<T>(bytes, std::endian::little);
}

template <std::integral T>
void storeBigEndian(void* bytes, T value) {
  store(bytes, value, std::endian::big);
}

template <std::integral T>
void storeLittleEndian(void* bytes, T value) {
  store(bytes, value, std::endian::little);
}

}  // namespace zu
