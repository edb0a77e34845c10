// The few functions of the C library that the compiler may call on its own, for the hook, which
// links none. They are the hook's alone.

#include <cstddef>

extern "C" {

[[gnu::visibility("hidden")]] void* memcpy(void* to, const void* from, size_t size) {
  auto* out = static_cast<unsigned char*>(to);
  const auto* in = static_cast<const unsigned char*>(from);
  for (size_t index = 0; index < size; ++index) out[index] = in[index];
  return to;
}

[[gnu::visibility("hidden")]] void* memmove(void* to, const void* from, size_t size) {
  auto* out = static_cast<unsigned char*>(to);
  const auto* in = static_cast<const unsigned char*>(from);
  if (out < in) {
    for (size_t index = 0; index < size; ++index) out[index] = in[index];
  } else {
    for (size_t index = size; index > 0; --index) out[index - 1] = in[index - 1];
  }
  return to;
}

[[gnu::visibility("hidden")]] void* memset(void* to, int value, size_t size) {
  auto* out = static_cast<unsigned char*>(to);
  for (size_t index = 0; index < size; ++index) out[index] = static_cast<unsigned char>(value);
  return to;
}

[[gnu::visibility("hidden")]] int memcmp(const void* left, const void* right, size_t size) {
  const auto* a = static_cast<const unsigned char*>(left);
  const auto* b = static_cast<const unsigned char*>(right);
  for (size_t index = 0; index < size; ++index) {
    if (a[index] != b[index]) return a[index] < b[index] ? -1 : 1;
  }
  return 0;
}

[[gnu::visibility("hidden")]] void* memchr(const void* text, int wanted, size_t size) {
  const auto* in = static_cast<const unsigned char*>(text);
  for (size_t index = 0; index < size; ++index) {
    if (in[index] == static_cast<unsigned char>(wanted)) {
      return const_cast<unsigned char*>(in + index);
    }
  }
  return nullptr;
}

[[gnu::visibility("hidden")]] size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

}  // extern "C"
