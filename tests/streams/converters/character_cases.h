#pragma once

// Values in every pair of sample code pages, and seeded ways of cutting them up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codepage/substitution.h"
#include "support/code_pages.h"
#include "support/error_capture.h"

namespace zu::test {

struct CharacterCase {
  // From 1 up to the case's longest.
  uint32_t nextSize() { return 1 + random() % longest; }

  // Some of them are empty.
  std::vector<std::string> pieces() {
    std::vector<std::string> result;
    for (size_t offset = 0; offset < value.size(); offset += result.back().size()) {
      result.push_back(value.substr(offset, nextSize() - 1));
    }
    if (random() % 2 == 0) result.emplace_back();
    return result;
  }

  // Whether output that has got this far ends between two characters.
  bool endsWhole(std::string_view output) const {
    return icuDecode(to, expected).starts_with(icuDecode(to, output));
  }

  std::string terminator() const {
    return std::string(to == CodePage::Utf16BE || to == CodePage::Utf16LE ? 2 : 1, '\0');
  }

  CodePage from;
  CodePage to;
  std::string value;
  std::string expected;  // one direct conversion by ICU
  uint32_t longest;
  std::mt19937 random;
};

// From the sample to every code page: a short text in tiny parts, and one that outgrows the pivot.
template <typename Check>
void forEachCase(const SampleText& source, Check check) {
  struct Scale {
    size_t units;
    uint32_t longest;
  };
  uint32_t seed = 0;
  for (const SampleText& target : sampleTexts()) {
    for (const Scale scale : {Scale{60, 8}, Scale{100, 24}, Scale{17'000, 24'000}}) {
      SCOPED_TRACE(testing::Message() << "to " << target.label << ", seed " << ++seed);
      const CodePage from = source.codePage;
      const CodePage to = target.codePage;
      const std::string value =
          icuEncode(from, source.repeated(scale.units) + std::u16string(target.text) + u"終");
      CharacterCase one{
          from, to, value, icuConvert(from, to, value), scale.longest, std::mt19937(seed)};
      check(one);
      if (testing::Test::HasFailure()) return;
    }
  }
}

// Converts a whole value into the bytes of its target.
using Conversion =
    std::function<ZuStatus(ReportCodePageErrors, CodePage from, std::string_view, std::string*)>;

// Each text that does not decode, in each mode: ICU's substitutes, with one warning in mode
// Warning, and a failure in mode Error.
inline void expectModesFollowed(const char* path, CodePage to, const Conversion& convert,
                                ErrorCapture& errors) {
  using Mode = ReportCodePageErrors;
  for (const UndecodableText& input : undecodableTexts()) {
    for (const Mode mode : {Mode::Never, Mode::Warning, Mode::Error}) {
      SCOPED_TRACE(testing::Message()
                   << path << ", " << input.label << ", mode " << toNumber(mode));
      std::string output;
      const ZuStatus status = convert(mode, input.codePage, input.bytes, &output);
      if (mode == Mode::Error) {
        EXPECT_FAILS(status);
        EXPECT_EQ(errors.take(), std::vector{Message::ConversionFailed});
        continue;
      }
      EXPECT_OK(status);
      EXPECT_EQ(output, icuConvert(input.codePage, to, input.bytes));
      EXPECT_EQ(errors.take(),
                std::vector(mode == Mode::Warning ? 1 : 0, Message::CharacterSubstituted));
    }
  }
}

inline std::string labelOf(const testing::TestParamInfo<SampleText>& info) {
  return info.param.label;
}

inline const uint8_t* bytesOf(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace zu::test
