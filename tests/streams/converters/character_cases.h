#pragma once

// Values in every pair of sample code pages, and seeded ways of cutting them up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/code_pages.h"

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

inline std::string labelOf(const testing::TestParamInfo<SampleText>& info) {
  return info.param.label;
}

inline const uint8_t* bytesOf(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace zu::test
