/*
 * Turns rule strings into the binary table that ZuParser reads, and the resulting tree or failure
 * into values that a test can compare. TestParser keeps its rules, because production numbers
 * follow their order and lead back to the names. treeOf parses and hands over ownership, outline
 * prints what treeOf returns, and FailProc records the productions that a failed parse reports.
 */
#pragma once

// Grammars written as lists of rules, and trees written as text.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "parser/grammar/parser.h"
#include "support/status_checks.h"

namespace zu::test {

using Texts = std::vector<std::string>;
using Tree = std::unique_ptr<ZuReduction>;

inline constexpr int kFirstKeyword = 100;
inline constexpr const char* kNoMatch = "no match";

// A packed table, numbered in its order.
inline std::string packed(const Texts& texts, int number) {
  // An entry is the text, a NUL and the number in two bytes, high byte first: 256 becomes 01 00.
  // No length goes along, so the terminating NUL of c_str(), found where the next text would
  // begin, marks the end.
  std::string table;
  for (const std::string& text : texts) {
    table += text + '\0' + static_cast<char>(number >> 8) + static_cast<char>(number);
    ++number;
  }
  return table;
}

inline std::string packedRules(const Texts& rules) { return packed(rules, kFirstProductionNumber); }

// The tokens of a FIRST list or of transitions, as "code" or "code:text".
template <typename Node>
Texts tokensOf(const Node* node) {
  Texts tokens;
  for (; node; node = node->next()) {
    const char* text = node->getTokenStringPtr();
    tokens.push_back(std::to_string(toNumber(node->getTokenType())) + (text ? ":" : "") +
                     (text ? text : ""));
  }
  return tokens;
}

class TestParser : public ZuParser {
 public:
  // The packed strings live only until the base is constructed, and rules_ is set after that, so
  // nameOf cannot serve the base constructor.
  explicit TestParser(const Texts& rules, const Texts& keywords = {})
      : ZuParser(packedRules(rules).c_str(), packed(keywords, kFirstKeyword).c_str()),
        rules_(rules) {}

  Tree treeOf(const std::string& text) {
    // FailProc appends to this, so the names from an earlier parse have to go first.
    openProductions.clear();
    ZuReduction* tree = nullptr;
    return Tree(succeeded(parse(text.c_str(), &tree, zuCPType::Utf8)) ? tree : nullptr);
  }

  // As "name(child child)". A production that only calls another one is left out.
  std::string outline(const std::string& text) {
    const Tree tree = treeOf(text);
    return tree ? outline(*tree) : kNoMatch;
  }

  int FailProc(short, const char* text, short production, const char* name,
               ZuStateTransition* transitions) override {
    EXPECT_EQ(name, nameOf(production));
    openProductions += (openProductions.empty() ? "" : " ") + nameOf(production);
    failedAt = text;
    const Texts tokens = tokensOf(transitions);
    expected = {tokens.begin(), tokens.end()};
    return stopsReport ? 1 : 0;
  }

  bool stopsReport = false;
  std::string openProductions;
  std::string failedAt;
  std::set<std::string> expected;

 private:
  std::string nameOf(int16_t production) const {
    // Number 1001 is the second rule when the first is 1000. The name ends at a blank or a colon,
    // so "goal::=" works too.
    const std::string& rule = rules_.at(production - kFirstProductionNumber);
    return rule.substr(0, rule.find_first_of(" :"));
  }

  std::string outline(const ZuReduction& node) const {
    if (node.terminal()) return node.text();
    const ZuReduction* first = node.firstChild();
    // A lone child that is itself a production replaces its parent: goal over item over 1 prints
    // as "item(1)". This recurses once for each level, so very deep trees should be checked with
    // treeOf alone.
    if (first && !first->terminal() && !first->nextSibling()) return outline(*first);
    std::string text = nameOf(node.reductNumber()) + '(';
    const ZuReduction* previous = nullptr;
    for (const ZuReduction* child = first; child; child = child->nextSibling()) {
      EXPECT_EQ(child->parent(), &node);
      EXPECT_EQ(child->previousSibling(), previous);
      text += (previous ? " " : "") + outline(*child);
      previous = child;
    }
    return text + ')';
  }

  Texts rules_;
};

}  // namespace zu::test
