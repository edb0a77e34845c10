#include "support/code_pages.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <cstring>

#include "foundation/codepage/code_page_table.h"

namespace zu::test {
namespace {

constexpr std::u16string_view kWestern = u"Plain text, déjà vu: Größe ±½ [ñ]";
constexpr std::u16string_view kJapanese = u"ODBC 日本語のテキスト and 漢字、x表y終";
constexpr std::u16string_view kEverything = u"Plain é€ 中文😀𠀋 and Ελληνικά 𝄞";

constexpr SampleText kSamples[] = {
    {"Latin1", CodePage::Latin1, kWestern},
    {"Windows1252", kWindows1252, u"Price: 5 € – “œuvre” déjà™"},
    {"ShiftJis", kShiftJis, u"ODBC 日本語のﾃｷｽﾄ and 漢字、x表y終"},
    {"Gb18030", kGb18030, kEverything},
    {"Ibm037", kIbm037, kWestern},
    {"Ibm930", kIbm930, kJapanese},
    {"Iso2022Jp", kIso2022Jp, kJapanese},
    {"Utf8", CodePage::Utf8, kEverything},
    {"Utf16BE", CodePage::Utf16BE, kEverything},
    {"Utf16LE", CodePage::Utf16LE, kEverything},
};

constexpr UndecodableText kUndecodable[] = {
    {"Shift-JIS cut off", kShiftJis, "a\x82"},
    {"Shift-JIS unassigned", kShiftJis, "a\x85\x40z"},
    {"UTF-8 cut short", CodePage::Utf8, "a\xE2\x82z"},
    {"UTF-8 invalid", CodePage::Utf8, "a\xFFz"},
};

}  // namespace

std::span<const UndecodableText> undecodableTexts() { return kUndecodable; }

std::u16string SampleText::repeated(size_t units) const {
  std::u16string result;
  while (result.size() < units) result += text;
  return result;
}

std::span<const SampleText> sampleTexts() { return kSamples; }

std::string icuEncode(CodePage to, std::u16string_view text) {
  return icuConvert(kNativeUtf16, to,
                    {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)});
}

std::u16string icuDecode(CodePage from, std::string_view bytes) {
  const std::string units = icuConvert(from, kNativeUtf16, bytes);
  std::u16string text(units.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), units.data(), units.size());
  return text;
}

std::string icuConvert(CodePage from, CodePage to, std::string_view bytes) {
  if (bytes.empty()) return {};
  std::string result(UCNV_GET_MAX_BYTES_FOR_STRING(bytes.size(), 8), '\0');
  UErrorCode code = U_ZERO_ERROR;
  const int32_t length = ucnv_convert(ucnvIANAidToICUname(to), ucnvIANAidToICUname(from),
                                      result.data(), static_cast<int32_t>(result.size()),
                                      bytes.data(), static_cast<int32_t>(bytes.size()), &code);
  EXPECT_TRUE(U_SUCCESS(code)) << u_errorName(code);
  result.resize(length);
  return result;
}

}  // namespace zu::test
