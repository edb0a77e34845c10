#pragma once

#include <cstdint>
#include <cstring>

#include "foundation/core/memory.h"
#include "foundation/core/status.h"

namespace zu {

// A terminated copy for ramFreeC, or null.
inline char* newTextCopy(const char* text) {
  const size_t size = std::strlen(text) + 1;
  void* copy = ramAllocC(size);
  return copy ? static_cast<char*>(std::memcpy(copy, text, size)) : nullptr;
}

// A terminated text of its own, or none. Most tokens are short, and lie in the object itself; it
// needs no alignment, so that it shares its room in a tree node with the node's small members.
class OptionalText {
 public:
  OptionalText() = default;
  OptionalText(const OptionalText&) = delete;
  OptionalText& operator=(const OptionalText&) = delete;
  ~OptionalText() { ramFreeC(block()); }

  // Without memory there is no text.
  explicit OptionalText(const char* text) { static_cast<void>(assign(text)); }

  // Null clears. A failure keeps the previous text.
  ZuStatus assign(const char* text) {
    char* previous = block();
    if (!text) {
      place_ = Place::Nowhere;
    } else if (const size_t size = std::strlen(text) + 1; size <= sizeof bytes_) {
      std::memmove(bytes_, text, size);
      place_ = Place::Here;
    } else if (char* copy = newTextCopy(text)) {
      std::memcpy(bytes_, &copy, sizeof copy);
      place_ = Place::InBlock;
    } else {
      return ZuStatus::Failure;
    }
    ramFreeC(previous);
    return ZuStatus::Success;
  }

  const char* get() const { return place_ == Place::Here ? bytes_ : block(); }

 private:
  enum class Place : uint8_t { Nowhere, Here, InBlock };

  static constexpr size_t kShortCapacity = 12;

  char* block() const {
    char* address = nullptr;
    if (place_ == Place::InBlock) std::memcpy(&address, bytes_, sizeof address);
    return address;
  }

  char bytes_[kShortCapacity] = {};  // the text, or the address of its block
  Place place_ = Place::Nowhere;
};

}  // namespace zu
