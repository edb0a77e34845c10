#include <malloc.h>

#include <memory>
#include <string>

#include "parser/grammar/parser.h"
#include "support/comparison.h"

namespace zu::bench {
namespace {

constexpr int kLongList = 100'000;
constexpr int kShortList = 10'000;

// Gives the mean of as many parses as make up one long list: a trial that is much shorter than the
// other would escape the machine's interruptions more often.
Trial parsingOfList(ZuParser& parser, int items) {
  std::string text = "first";
  for (int item = 1; item < items; ++item) text += item % 2 != 0 ? ", 12345" : ", name";
  return [&parser, text, parses = kLongList / items] {
    double seconds = 0;
    for (int done = 0; done < parses; ++done) {
      // Else the short list would find its pages ready, or pay for tidying up after the long one.
      malloc_trim(0);
      std::unique_ptr<ZuReduction> tree;
      seconds += secondsFor(
          [&] { require(parser.parse(text.c_str(), OutPointer(tree), zuCPType::Utf8)); });
    }
    return seconds / parses;
  };
}

void compareListSizes(benchmark::State& state, const char* goal) {
  const resourceElement rules[] = {{goal, 1000}, {"item ::= number | alphanum", 1001}};
  ZuParser parser(rules, std::size(rules), nullptr, 0);
  compare(state, parsingOfList(parser, kLongList), "10,000 items",
          parsingOfList(parser, kShortList), atMost(12), 15);
}

ZU_COMPARISON(ParseListOf100000Items) { compareListSizes(state, "goal ::= item { , item }*"); }

ZU_COMPARISON(ParseListOf100000Choices) {
  compareListSizes(state, "goal ::= item { , item = item | , item }*");
}

}  // namespace
}  // namespace zu::bench
