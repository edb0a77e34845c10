/*
 * Matches 8-bit and UTF-16 text against a LIKE pattern with one shared algorithm. The counted
 * overloads cut white space from the end of both texts unless keepTrailing is set, then hand two
 * character walks to LikeRules. It advances both in a single loop and goes back to a saved
 * position instead of recursing.
 */
#include "foundation/text/like.h"

#include "foundation/text/stepping.h"
#include "foundation/text/trimming.h"

namespace zu {
namespace {

template <typename Unit>
struct LikeRules {
  using Walk = CharacterWalk<Unit>;

  // Only the last `many` is ever made to take more: what an earlier one could take, so can it.
  bool matches(Walk value, Walk pattern) const {
    bool canResume = false;
    Walk resumeValue = value;
    Walk resumePattern = pattern;
    while (!value.atEnd()) {
      if (pattern.isAt(many)) {
        // Nothing follows this `many`, so it takes whatever is left of the value.
        if ((++pattern).atEnd()) return true;
        canResume = true;
        resumeValue = value;
        resumePattern = pattern;
      } else if (takeMatch(*value, pattern)) {
        ++value;
      } else if (canResume) {
        // Lets the last `many` take one more character, then retries the pattern after it. With %
        // as `many`, abcbd against %bd fails at c, starts again from there and succeeds from the
        // second b.
        value = ++resumeValue;
        pattern = resumePattern;
      } else {
        return false;
      }
    }
    while (pattern.isAt(many)) ++pattern;
    // The value is used up, so an empty value matches only an empty pattern or one made of `many`
    // alone.
    return pattern.atEnd();
  }

  // Steps over the pattern's next element, and tells whether the character matches it.
  bool takeMatch(TextView<Unit> character, Walk& pattern) const {
    const bool any = pattern.isAt(one);
    // Stepping over the escape here keeps matches() from seeing the escaped character as a
    // wildcard.
    if (!any && pattern.isAt(escape)) ++pattern;
    const bool matched = any || sameCharacter(character, *pattern, caseSensitive);
    // Moves on even after a mismatch, since matches() then restores the pattern or gives up.
    ++pattern;
    return matched;
  }

  Unit many;
  Unit one;
  Unit escape;
  bool caseSensitive;
};

}  // namespace

bool strLike(const char* value, const char* pattern, char many, char one, char escape,
             bool caseSensitive, bool keepTrailing, zuCPType kind) {
  return strLike(value, std::strlen(value), pattern, std::strlen(pattern), many, one, escape,
                 caseSensitive, keepTrailing, kind);
}

bool strLike(const char* value, size_t valueLength, const char* pattern, size_t patternLength,
             char many, char one, char escape, bool caseSensitive, bool keepTrailing,
             zuCPType kind) {
  const auto walk = [=](const char* text, size_t length) {
    return CharacterWalk<char>({text, keepTrailing ? length : strRightTrim(text, length, kind)},
                               kind);
  };
  const LikeRules<char> rules{many, one, escape, caseSensitive};
  return rules.matches(walk(value, valueLength), walk(pattern, patternLength));
}

bool strLike(const char16_t* value, size_t valueLength, const char16_t* pattern,
             size_t patternLength, char16_t many, char16_t one, char16_t escape, bool caseSensitive,
             bool keepTrailing) {
  const auto walk = [=](const char16_t* text, size_t length) {
    return CharacterWalk<char16_t>({text, keepTrailing ? length : strRightTrim(text, length)});
  };
  const LikeRules<char16_t> rules{many, one, escape, caseSensitive};
  return rules.matches(walk(value, valueLength), walk(pattern, patternLength));
}

}  // namespace zu
