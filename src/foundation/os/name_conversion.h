#pragma once

// Conversions of terminated names between UTF-16 and 8-bit text. Each gives the length of its
// terminated result, or kNotConverted after posting an error.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/os/path_buffer.h"

namespace zu {

inline constexpr int32_t kNotConverted = -1;

// Into a buffer of kPathSize bytes, as ISO-8859-1 and as UTF-8. A text that does not fit, or that
// the code page cannot hold, fails: cut or substituted, it would name another file.
ZU_API int32_t zuGetANSIStrFromUTF16Str(const char16_t* text, char* buffer);
ZU_API int32_t zuGetUTF8StrFromUTF16Str(const char16_t* text, char* buffer);

// Converts as much ISO-8859-1 text as fits in `size` units.
ZU_API int32_t zuGetUTF16StrFromANSIStr(const char* text, char16_t* buffer,
                                        size_t size = kPathSize);

// Converts as much text of ICU's default code page as fits in `size` units. Posts nothing, so that
// it can serve the texts of errors.
ZU_API int32_t widenFromDefaultCodePage(const char* text, char16_t* buffer, size_t size);

// The ISO-8859-1 form of a UTF-16 name, for the length of a call. A null name stays null.
class NarrowName {
 public:
  explicit NarrowName(const char16_t* name)
      : given_(name), converted_(!name || zuGetANSIStrFromUTF16Str(name, text_) != kNotConverted) {}

  // False, with the error posted, when the name could not be converted.
  explicit operator bool() const { return converted_; }

  // A buffer of kPathSize bytes.
  char* text() { return given_ ? text_ : nullptr; }

 private:
  char text_[kPathSize];
  bool given_;
  bool converted_;
};

}  // namespace zu
