#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "support/sandbox.h"

namespace zu {
namespace {

// The number from each line that has the format, which also asks for a character after it.
std::vector<int> numbersIn(const char* path, const char* format) {
  std::istringstream lines(test::readFile(path));
  std::vector<int> numbers;
  for (std::string line; std::getline(lines, line);) {
    int number = 0;
    char next = 0;
    if (std::sscanf(line.c_str(), format, &number, &next) == 2 && number != 0) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

TEST(Messages, EveryNamedNumberHasExactlyOneEnglishText) {
  const auto named = numbersIn(ZU_SOURCE_DIR "/src/foundation/core/message.h", " %*s = %d%c");
  const auto translated = numbersIn(ZU_SOURCE_DIR "/locale/en_US.msg", "%d %c");
  ASSERT_FALSE(named.empty());
  for (const int number : named) {
    EXPECT_EQ(std::count(translated.begin(), translated.end(), number), 1) << "message " << number;
  }
}

}  // namespace
}  // namespace zu
