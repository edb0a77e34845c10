/*
 * Walks a text one character at a time and reports where a unit, a pattern or a file extension
 * stands, or whether all characters belong to a set. The public overloads only build a
 * CharacterWalk from a terminated or counted text and pass it to a few templates that serve both
 * kinds of unit. Two case-blind 8-bit searches go other ways: one searches upper-case copies and
 * maps the hit back, the other steps through the text by hand. Nothing is kept between calls, and
 * a hit points into the caller's text.
 */
#include "foundation/text/searching.h"

#include <array>

#include "foundation/core/bytes.h"
#include "foundation/core/memory.h"
#include "foundation/text/comparing.h"
#include "foundation/text/copying.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

using std::string_view;
using std::u16string_view;
using ByteWalk = CharacterWalk<char>;
using UnitWalk = CharacterWalk<char16_t>;

// The first character at which the test holds; the test is shown the walk.
template <typename Unit, typename Test>
const Unit* findFirst(CharacterWalk<Unit> walk, Test holds) {
  while (!walk.atEnd() && !holds(walk)) ++walk;
  return walk.atEnd() ? nullptr : walk.rest().data();
}

// For bytes only the first byte of the character counts. In UTF-8 "é", which is C3 A9, a search
// for C3 succeeds and one for A9 does not. For UTF-16 the unit must be the whole character, so
// half of a surrogate pair is not found.
bool isOn(const ByteWalk& walk, char byte) { return walk.rest().starts_with(byte); }
bool isOn(const UnitWalk& walk, char16_t unit) { return walk.isAt(unit); }

template <typename Unit>
const Unit* findUnit(CharacterWalk<Unit> walk, Unit wanted) {
  return findFirst(walk, [=](const auto& here) { return isOn(here, wanted); });
}

// Goes forward through the whole text and remembers the latest hit, since the walk can step only
// forwards.
template <typename Unit>
const Unit* findLastUnit(CharacterWalk<Unit> walk, Unit wanted) {
  const Unit* last = nullptr;
  for (; !walk.atEnd(); ++walk) {
    if (isOn(walk, wanted)) last = walk.rest().data();
  }
  return last;
}

// `open` points into the by-value array, which lives as long as the call. While it is set, other
// quotes and the wanted unit are plain text. With ',' wanted and ' as quote, a'b,c',d skips the
// comma at offset 3 and gives the one at 6. A quote that is not closed hides the rest of the text.
template <typename Unit>
const Unit* findOutsideQuotes(CharacterWalk<Unit> walk, Unit wanted, std::array<Unit, 3> quotes) {
  const Unit* open = nullptr;
  for (; !walk.atEnd(); ++walk) {
    if (open) {
      if (isOn(walk, *open)) open = nullptr;
      continue;
    }
    // Tested before the quotes, so a wanted unit that is also a quote is found and does not open a
    // section.
    if (isOn(walk, wanted)) return walk.rest().data();
    for (const Unit& quote : quotes) {
      if (isOn(walk, quote)) open = &quote;
    }
  }
  return nullptr;
}

template <typename Unit>
const Unit* findPattern(CharacterWalk<Unit> walk, TextView<Unit> pattern) {
  // Without this an empty pattern would match at the first character, as each text starts with it.
  if (pattern.empty()) return nullptr;
  // For UTF-16 this is more than a shortcut: the prefix test below would match a lone lead
  // surrogate against the first half of a pair.
  if (pattern.size() == 1) return findUnit(walk, pattern[0]);
  return findFirst(walk, [=](const auto& here) { return here.rest().starts_with(pattern); });
}

// A slash forgets the dot seen so far: "dir.d/file" gives null, while "dir/b.tar.gz" gives the dot
// before "gz".
template <typename Unit>
const Unit* findExtension(CharacterWalk<Unit> walk) {
  const Unit* dot = nullptr;
  for (; !walk.atEnd(); ++walk) {
    if (walk.isAt('.')) dot = walk.rest().data();
    if (walk.isAt('/')) dot = nullptr;
  }
  return dot;
}

// The copy is changed in place, so an offset in it is also an offset in the original, which
// strFindCi needs. The length is widened before 1 is added so that the sum cannot wrap in a 32-bit
// size_t. Null means that there was no memory.
RamPtr<char[]> upperCopy(const char* text, size_t length) {
  auto copy = ramAllocArray<char>(uint64_t{length} + 1);
  if (copy) {
    strCopy(copy.get(), text, length);
    strUpper(copy.get(), length);
  }
  return copy;
}

AsciiClass classOf(char byte) {
  if (isAsciiLower(byte)) return AsciiClass::Lower;
  if (isAsciiUpper(byte)) return AsciiClass::Upper;
  return isAsciiDigit(byte) ? AsciiClass::Digit : AsciiClass::None;
}

// Looks for the first character that breaks the rule and succeeds when there is none, so an empty
// text passes with either value of `wanted`. With Digit and no set, "a1" fails both ways: 'a' is
// no digit and '1' is one.
bool allHaveMembership(bool wanted, string_view text, const char* set, AsciiClass classes,
                       zuCPType kind) {
  return !findFirst(ByteWalk(text, kind), [=](const ByteWalk& here) {
    const char byte = here.rest()[0];
    const bool member = has(classes, classOf(byte)) || (set && strFind(set, byte, kind));
    return member != wanted;
  });
}

}  // namespace

// The view ends before the terminator, so a search for '\0' gives null and not the end of the
// text.
const char* strFind(const char* text, char wanted, zuCPType kind) {
  return findUnit(ByteWalk(text, kind), wanted);
}

const char* strFindAnsi(const char* text, char wanted) {
  return strFind(text, wanted, zuCPType::Locale);
}

const char* strFindReverse(const char* text, char wanted, zuCPType kind) {
  return findLastUnit(ByteWalk(text, kind), wanted);
}

const char16_t* strFind(const char16_t* text, char16_t wanted) {
  return findUnit(UnitWalk(text), wanted);
}

const char16_t* strFind(const char16_t* text, size_t length, char16_t wanted) {
  return findUnit(UnitWalk({text, length}), wanted);
}

const char16_t* strFindReverse(const char16_t* text, size_t length, char16_t wanted) {
  return findLastUnit(UnitWalk({text, length}), wanted);
}

const char16_t* strFindCi(const char16_t* text, char16_t wanted) {
  return strFindCi(text, strLen(text), wanted);
}

const char16_t* strFindCi(const char16_t* text, size_t length, char16_t wanted) {
  // The one-unit view refers to the parameter, which outlives the search.
  return findFirst(UnitWalk({text, length}), [&](const UnitWalk& here) {
    return sameCharacter(*here, {&wanted, 1}, false);
  });
}

const char16_t* strFindAnyChar(const char16_t* text, size_t length, const char16_t* set) {
  return findFirst(UnitWalk({text, length}), [units = u16string_view(set)](const UnitWalk& here) {
    // The size test keeps a surrogate pair from being looked up as a two-unit substring of the
    // set.
    return (*here).size() == 1 && units.find(*here) != u16string_view::npos;
  });
}

const char16_t* strFindAnyChar(const char16_t* text, size_t length, const char* set) {
  return findFirst(UnitWalk({text, length}), [bytes = string_view(set)](const UnitWalk& here) {
    const char16_t unit = here.rest()[0];
    // The range test must come before the cast, which drops the high byte: U+0141 would otherwise
    // pass for 'A', 0x41.
    return unit <= UINT8_MAX && bytes.find(static_cast<char>(unit)) != string_view::npos;
  });
}

const char* strFind(const char* text, char wanted, char quote1, char quote2, char quote3,
                    zuCPType kind) {
  return findOutsideQuotes(ByteWalk(text, kind), wanted, {quote1, quote2, quote3});
}

const char16_t* strFind(const char16_t* text, char16_t wanted, char16_t quote1, char16_t quote2,
                        char16_t quote3) {
  return findOutsideQuotes(UnitWalk(text), wanted, {quote1, quote2, quote3});
}

const char* strFind(const char* text, const char* pattern, zuCPType kind) {
  return findPattern(ByteWalk(text, kind), string_view(pattern));
}

const char* strFind(const char* text, size_t length, const char* pattern, size_t patternLength,
                    zuCPType kind) {
  return findPattern(ByteWalk({text, length}, kind), {pattern, patternLength});
}

const char16_t* strFind(const char16_t* text, const char16_t* pattern, size_t patternLength) {
  return findPattern(UnitWalk(text), {pattern, patternLength});
}

const char16_t* strFind(const char16_t* text, size_t length, const char16_t* pattern,
                        size_t patternLength) {
  return findPattern(UnitWalk({text, length}), {pattern, patternLength});
}

const char* strFindCi(const char* text, const char* pattern, zuCPType kind) {
  return strFindCi(text, std::strlen(text), pattern, kind);
}

const char* strFindCi(const char* text, size_t length, const char* pattern, zuCPType kind) {
  return strFindCi(text, length, pattern, std::strlen(pattern), kind);
}

const char* strFindCi(const char* text, size_t length, const char* pattern, size_t patternLength,
                      zuCPType kind) {
  const auto upperText = upperCopy(text, length);
  const auto upperPattern = upperCopy(pattern, patternLength);
  // Null therefore means either no match or no memory.
  if (!upperText || !upperPattern) return nullptr;
  const char* hit = strFind(upperText.get(), length, upperPattern.get(), patternLength, kind);
  // The hit lies in a copy that is released on return, so its offset is carried over to the
  // caller's text. For "xAb" and "aB" the copies are "XAB" and "AB", and the hit at 1 becomes text
  // + 1.
  return hit ? text + (hit - upperText.get()) : nullptr;
}

const char16_t* strFindCi(const char16_t* text, const char16_t* pattern, size_t patternLength) {
  return strFindCi(text, strLen(text), pattern, patternLength);
}

const char16_t* strFindCi(const char16_t* text, size_t length, const char16_t* pattern,
                          size_t patternLength) {
  if (patternLength == 0) return nullptr;
  return findFirst(UnitWalk({text, length}), [=](const UnitWalk& here) {
    // Near the end substr gives fewer units than the pattern has, so nothing past the text is
    // read.
    const u16string_view candidate = here.rest().substr(0, patternLength);
    return strEqualCi(candidate.data(), candidate.size(), pattern, patternLength);
  });
}

const char* strFindCi(const char* text, size_t length, const char* upperPattern,
                      const char* lowerPattern, size_t patternLength, zuCPType kind) {
  // memEqualCi is not told how much text is left, so the size test keeps it inside: with 5 bytes
  // and a pattern of 3, the last start tried is offset 2. The test for an empty rest ends the loop
  // when the pattern is empty.
  for (string_view rest(text, length); !rest.empty() && rest.size() >= patternLength;) {
    // kEveryByte is handled before firstCharacter would see it. For the other kinds a longer
    // character is skipped whole, so that no match starts inside it.
    const size_t size = kind == kEveryByte ? 1 : firstCharacter(rest, kind).size();
    if (size == 1 && memEqualCi(rest.data(), upperPattern, lowerPattern, patternLength)) {
      return rest.data();
    }
    rest.remove_prefix(size);
  }
  return nullptr;
}

const char* strFindExt(const char* path, zuCPType kind) {
  return findExtension(ByteWalk(path, kind));
}

const char* strFindExt(const char* path, size_t length, zuCPType kind) {
  return findExtension(ByteWalk({path, length}, kind));
}

const char16_t* strFindExt(const char16_t* path) { return findExtension(UnitWalk(path)); }

const char16_t* strFindExt(const char16_t* path, size_t length) {
  return findExtension(UnitWalk({path, length}));
}

bool strContains(const char* text, size_t length, const char* set, AsciiClass classes,
                 zuCPType kind) {
  return allHaveMembership(true, {text, length}, set, classes, kind);
}

bool strDoesNotContain(const char* text, size_t length, const char* set, AsciiClass classes,
                       zuCPType kind) {
  return allHaveMembership(false, {text, length}, set, classes, kind);
}

}  // namespace zu
