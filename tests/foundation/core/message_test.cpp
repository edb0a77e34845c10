#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "support/sandbox.h"

namespace zu {
namespace {

// The number that the pattern captures, from each line that it matches.
std::vector<int> numbersIn(const char* path, const char* pattern) {
  const std::regex expression(pattern);
  std::istringstream lines(test::readFile(path));
  std::vector<int> numbers;
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, expression)) numbers.push_back(std::stoi(match[1]));
  }
  return numbers;
}

TEST(Messages, EveryNamedNumberHasExactlyOneEnglishText) {
  const auto named =
      numbersIn(ZU_SOURCE_DIR "/src/foundation/core/message.h", R"(^ +\w+ = ([1-9]\d*),)");
  const auto translated = numbersIn(ZU_SOURCE_DIR "/locale/en_US.msg", R"(^(\d+) .*\S)");
  ASSERT_FALSE(named.empty());
  for (const int number : named) {
    EXPECT_EQ(std::count(translated.begin(), translated.end(), number), 1) << "message " << number;
  }
}

}  // namespace
}  // namespace zu
