#pragma once

#include <cstring>
#include <utility>

#include "foundation/core/memory.h"
#include "foundation/core/status.h"

namespace zu {

// A terminated text of its own, or none.
class OptionalText {
 public:
  OptionalText() = default;

  // Without memory there is no text.
  explicit OptionalText(const char* text) : text_(copyOf(text)) {}

  // Null clears. A failure keeps the previous text.
  ZuStatus assign(const char* text) {
    RamPtr<char[]> copy = copyOf(text);
    if (text && !copy) return ZuStatus::Failure;
    text_ = std::move(copy);
    return ZuStatus::Success;
  }

  const char* get() const { return text_.get(); }
  char* release() { return text_.release(); }

 private:
  static RamPtr<char[]> copyOf(const char* text) {
    if (!text) return nullptr;
    const size_t size = std::strlen(text) + 1;
    RamPtr<char[]> copy = ramAllocArray<char>(size);
    if (copy) std::memcpy(copy.get(), text, size);
    return copy;
  }

  RamPtr<char[]> text_;
};

}  // namespace zu
