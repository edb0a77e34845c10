#pragma once

// Reversible scrambling, in place, of text that is kept in files. It keeps the text from a casual
// reader and is no protection against anyone else.

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// Any other value leaves the text as it is.
enum class ScrambleMethod : uint16_t {
  None = 0,
  Complement = 1,
  ComplementKeepingLines = 2,  // scrambled text can still be read line by line
  Keyed = 3,
};

// The key serves the keyed method only. It is terminated, and null means the built-in one.
ZU_API void encrypt(char* text, uint32_t length, ScrambleMethod method, const char* key);
ZU_API void decrypt(char* text, uint32_t length, ScrambleMethod method, const char* key);
ZU_API void encrypt(char16_t* text, uint32_t length, ScrambleMethod method, const char16_t* key);
ZU_API void decrypt(char16_t* text, uint32_t length, ScrambleMethod method, const char16_t* key);

}  // namespace zu
