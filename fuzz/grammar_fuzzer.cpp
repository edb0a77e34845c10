// The input is a grammar, one production to a line, and in its last line a text to parse. The
// leaves of a tree must spell that text.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "parser/grammar/parser.h"
#include "support.h"

namespace zu::fuzz {
namespace {

// Backtracking is exponential in the choices of the grammar times the length of the text.
constexpr size_t kMaxInput = 400;
// With 8 choices, a text of 4 characters gives 8 * 5 = 40 and is still parsed; 9 choices give 45
// and are skipped.
constexpr size_t kMaxChoicesTimesLength = 40;

size_t countChoices(const ZuGrammar& grammar) {
  size_t count = 0;
  for (const ZuProduction* rule = grammar.productions(); rule; rule = rule->next()) {
    ZuParseState* state = rule->top();
    // The top state is counted before the first step, and the walk ends when getNextState fails.
    do {
      for (const auto* way = state->getTransitionList(); way; way = way->next()) {
        count += way->getDuplicate();
      }
    } while (succeeded(state->getNextState(&state)));
  }
  return count;
}

// Joins the text of the terminals depth first, a node's own before that of its children, and
// checks each child's link to its parent on the way.
std::string spell(const ZuReduction& node) {
  std::string text = node.terminal() ? node.text() : "";
  for (const ZuReduction* child = node.firstChild(); child; child = child->nextSibling()) {
    require(child->parent() == &node);
    text += spell(*child);
  }
  return text;
}

std::string withoutBlanks(std::string text) {
  // The parameter is unsigned because isspace is undefined for negative values other than EOF.
  std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
  return text;
}

void check(const std::vector<resourceElement>& rules, const std::string& text) {
  ZuKeywordList keywords("IF\0\0\x64");
  const resourceElement sameKeywords[] = {{"IF", 0x64}};
  // This grammar serves only to count the choices, before the parser is given any text.
  const ZuGrammar grammar(rules.data(), rules.size(), &keywords);
  if (!grammar.ok() || countChoices(grammar) * (text.size() + 1) > kMaxChoicesTimesLength) return;

  ZuParser parser(rules.data(), rules.size(), sameKeywords, std::size(sameKeywords));
  require(parser.ok());
  std::unique_ptr<ZuReduction> tree;
  if (failed(parser.parse(text.c_str(), OutPointer(tree), zuCPType::Locale))) return;
  require(withoutBlanks(spell(*tree)) == withoutBlanks(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A zero byte would cut short the rules and the text, which are passed on as C strings. An empty
  // input would leave no last line for back().
  if (size == 0 || size > kMaxInput || std::count(data, data + size, 0) != 0) return 0;
  std::istringstream input(std::string(data, data + size));
  std::vector<std::string> lines;
  for (std::string line; std::getline(input, line);) lines.push_back(line);

  std::vector<resourceElement> rules;
  for (size_t index = 0; index + 1 < lines.size(); ++index) {
    // The rules point into the strings of lines, which must therefore stay unchanged until check
    // returns.
    rules.push_back({lines[index].c_str(), static_cast<uint16_t>(kFirstProductionNumber + index)});
  }
  check(rules, lines.back());
  return 0;
}

}  // namespace zu::fuzz
