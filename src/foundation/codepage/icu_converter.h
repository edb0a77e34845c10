#pragma once

// The one way to open an ICU converter. Only CodePage::Default means ICU's default converter: any
// other number without a name is not available.

#include <unicode/ucnv.h>

#include <cstdint>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"

namespace zu {

using IcuConverter = Owned<UConverter, ucnv_close>;

// Null on failure, with the reason posted.
[[nodiscard]] ZU_API IcuConverter openConverter(CodePage codePage);
[[nodiscard]] ZU_API IcuConverter openConverter(const char* icuName);

// Null on failure. Posts nothing; the code, if wanted, is ICU's error or U_ZERO_ERROR.
[[nodiscard]] ZU_API IcuConverter tryOpenConverter(CodePage codePage, UErrorCode* code = nullptr);

// Whether a converter can be opened.
ZU_API bool VerifyCodePage(CodePage codePage);

// The most bytes that one UTF-16 unit becomes; 0 when the code page is not available.
ZU_API uint32_t xoMaxCharSize(CodePage codePage);

inline uint32_t maxCharSize(const UConverter* converter) {
  return static_cast<uint8_t>(ucnv_getMaxCharSize(converter));
}

inline uint32_t minCharSize(const UConverter* converter) {
  return static_cast<uint8_t>(ucnv_getMinCharSize(converter));
}

// Bytes per character; 0 while they are not known.
struct CharacterSizes {
  bool isFixed() const { return min != 0 && min == max; }

  uint32_t min = 0;
  uint32_t max = 0;
};

inline constexpr CharacterSizes kUtf16CharacterSizes{sizeof(char16_t), sizeof(char16_t)};

inline CharacterSizes characterSizes(const UConverter* converter) {
  return {minCharSize(converter), maxCharSize(converter)};
}

// Whether the meaning of a byte can depend on the characters before it.
ZU_API bool hasShiftState(const UConverter* converter);

// True only when ASCII text is sure to pass through the converter unchanged. That cannot be said of
// the table-driven code pages: many of them move the backslash or some control characters.
ZU_API bool passesAsciiUnchanged(const UConverter* converter);

}  // namespace zu
