#pragma once

// Sample texts in many code pages, and ICU in one direct call as the model for our conversions.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "foundation/core/encoding.h"

namespace zu::test {

inline constexpr CodePage kWindows1252{2252};
inline constexpr CodePage kShiftJis{2024};
inline constexpr CodePage kGb18030{114};
inline constexpr CodePage kIbm037{2028};
inline constexpr CodePage kIso2022Jp{39};
inline constexpr CodePage kIbm930{2000000930};  // EBCDIC with shift-in and shift-out

inline constexpr CodePage kCodePageWithoutName{999};
inline constexpr CodePage kCodePageWithoutData{2000005039};

struct SampleText {
  // The text over and over, to at least so many UTF-16 units.
  std::u16string repeated(size_t units) const;

  const char* label;  // fit for a test's name
  CodePage codePage;
  std::u16string_view text;  // ASCII, and characters of every width that the code page has
};

std::span<const SampleText> sampleTexts();

inline void PrintTo(const SampleText& sample, std::ostream* out) { *out << sample.label; }

// Bytes that do not decode, each between characters that do.
struct UndecodableText {
  const char* label;
  CodePage codePage;
  std::string_view bytes;
};

std::span<const UndecodableText> undecodableTexts();

// These substitute what cannot be converted, as ICU does by default.
std::string icuEncode(CodePage to, std::u16string_view text);
std::u16string icuDecode(CodePage from, std::string_view bytes);
std::string icuConvert(CodePage from, CodePage to, std::string_view bytes);

}  // namespace zu::test
