#include <malloc.h>

#include <memory>
#include <string>

#include "parser/grammar/parser.h"
#include "support/comparison.h"

namespace zu::bench {
namespace {

Trial parsingOfList(ZuParser& parser, int items) {
  std::string text = "first";
  for (int item = 1; item < items; ++item) text += item % 2 != 0 ? ", 12345" : ", name";
  return [&parser, text] {
    // Else the short list would find its pages ready, or pay for tidying up after the long one.
    malloc_trim(0);
    std::unique_ptr<ZuReduction> tree;
    return secondsFor(
        [&] { require(parser.parse(text.c_str(), OutPointer(tree), zuCPType::Utf8)); });
  };
}

void compareListSizes(benchmark::State& state, const char* goal) {
  const resourceElement rules[] = {{goal, 1000}, {"item ::= number | alphanum", 1001}};
  ZuParser parser(rules, std::size(rules), nullptr, 0);
  compare(state, parsingOfList(parser, 100'000), "10,000 items", parsingOfList(parser, 10'000),
          atMost(12), 15);
}

ZU_COMPARISON(ParseListOf100000Items) { compareListSizes(state, "goal ::= item { , item }*"); }

ZU_COMPARISON(ParseListOf100000Choices) {
  compareListSizes(state, "goal ::= item { , item = item | , item }*");
}

}  // namespace
}  // namespace zu::bench
