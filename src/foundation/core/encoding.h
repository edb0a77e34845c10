#pragma once

#include <bit>
#include <cstdint>

namespace zu {

// How a text that is handed over as bytes is stepped through, character by character.
enum class zuCPType : int32_t {
  Locale = 1,  // the code page of the process's locale
  Utf16 = 2,
  Utf8 = 3,
};

// A code page by its IANA MIBenum number; private numbers start at 2000000000. Only those that the
// library treats specially have a name: any other is written CodePage{number}.
enum class CodePage : int32_t {
  Default = 0,  // ICU's default converter
  UsAscii = 3,
  Latin1 = 4,
  Utf8 = 106,
  Utf16BE = 1013,
  Utf16LE = 1014,
  Utf16 = 1015,
};

// The code page of char16_t text in this machine's memory.
inline constexpr CodePage kNativeUtf16 =
    std::endian::native == std::endian::big ? CodePage::Utf16BE : CodePage::Utf16LE;

}  // namespace zu
