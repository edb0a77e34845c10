#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// Holds a secret UTF-16 text: enciphered under a key of 8 bytes that the caller keeps, or as the
// plain copy that is made from such a holder for the moment of use. Whatever it held is wiped when
// it is replaced or released, and nothing of the key stays behind.
class ZU_API ZuMemoryBuffer {
 public:
  enum class Kind { Enciphered = 1, Plain = 2 };

  // The length of a text that ends at its terminator.
  static constexpr int32_t kTerminated = -3;

  // Stores the text enciphered; fails on a plain holder. A null text is empty.
  ZuStatus set(const char16_t* text, int32_t length, const uint8_t* key);

  // Become a copy of an enciphered source: enciphered as well, or deciphered with the key.
  ZuStatus init(const ZuMemoryBuffer* source);
  ZuStatus init(const ZuMemoryBuffer* source, const uint8_t* key);

  // Becomes plain, with so many units for the caller to fill.
  ZuStatus len(uint32_t length);

  // Keeps the kind.
  void setEmpty();

  Kind kind() const { return kind_; }

  // Of the secret, in units.
  uint32_t length() const { return length_; }

  // In bytes: whole cipher blocks.
  uint32_t encipheredLength() const { return encipheredLength_; }

  // The terminated text of a plain holder, the ciphertext of an enciphered one, or null.
  char16_t* data() { return units_.data(); }
  const char16_t* data() const { return units_.data(); }

  // The text of a plain holder; empty for an enciphered one.
  std::u16string_view view() const { return {data(), kind_ == Kind::Plain ? length_ : 0}; }

 private:
  SecretBuffer<char16_t> units_;
  uint32_t length_ = 0;
  uint32_t encipheredLength_ = 0;
  Kind kind_ = Kind::Enciphered;
};

}  // namespace zu
