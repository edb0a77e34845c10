/*
 * Puts SQL quotes around 8-bit and UTF-16 text and takes them off again. Quoting does the scanning
 * for one quote and one kind of text; the functions after it choose the quote and the bounds, and
 * see to the terminator where there is one. strCopyUnquoted drops the first and last unit without
 * checking that they match, while strRemoveQuotes first examines the text and then shrinks it in
 * place.
 */
#include "foundation/text/quoting.h"

#include <algorithm>

#include "foundation/text/copying.h"
#include "foundation/text/scanned_character.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

// How one quote is found in one kind of text.
template <typename Unit>
class Quoting {
 public:
  using View = TextView<Unit>;

  Quoting(Unit quote, zuCPType kind) : quote_(quote), kind_(kind) {}

  // Gives the terminator.
  Unit* enclose(Unit* out, View text) const {
    *out++ = quote_;
    while (!text.empty() && !isCutOff(text, kind_)) {
      const View character = take(text);
      // The extra quote goes before the character's own copy, so it's becomes 'it''s'. As the
      // output can outgrow the input, `out` must not overlap the text.
      if (isQuote(character)) *out++ = quote_;
      out = std::copy(character.begin(), character.end(), out);
    }
    *out++ = quote_;
    *out = 0;
    return out;
  }

  // Halves the doubled quotes and drops the others. `out` may lie below the text, in the same
  // buffer. Gives the end of the copy, which is not terminated.
  Unit* undouble(Unit* out, View text) const {
    while (!text.empty()) {
      const View character = take(text);
      // takeQuote() consumes the second quote of a pair, and the first is then copied: a''b'c
      // becomes a'bc. Each step writes no more than it has read, which is why working downwards in
      // one buffer does not overwrite unread text.
      if (isQuote(character) && !takeQuote(text)) continue;
      out = std::copy(character.begin(), character.end(), out);
    }
    return out;
  }

  // How much of the text is left from its first quote that is not doubled: 0 when there is none,
  // and 1 when that quote closes it.
  size_t lengthFromLoneQuote(View text) const {
    while (!text.empty()) {
      // The 1 is for the quote itself, already taken from the text: a''b' gives 1, and a'b' gives
      // 3.
      if (isQuote(take(text)) && !takeQuote(text)) return text.size() + 1;
    }
    return 0;
  }

  // The text is a copy, so taking its first quote does not affect the caller. A single quote on
  // its own encloses nothing, as no closing one is left.
  bool encloses(View text) const { return takeQuote(text) && lengthFromLoneQuote(text) == 1; }

 private:
  // The size test keeps a unit inside a longer character from passing for a quote.
  bool isQuote(View character) const { return character.size() == 1 && character[0] == quote_; }

  // A malformed UTF-8 sequence must not hide a quote, which whoever reads the text would see.
  View take(View& text) const {
    const View character = ScannedCharacter<Unit>(text, kind_).units();
    text.remove_prefix(character.size());
    return character;
  }

  bool takeQuote(View& text) const {
    if (!text.starts_with(quote_)) return false;
    text.remove_prefix(1);
    return true;
  }

  Unit quote_;
  zuCPType kind_;
};

// Drops the first and last unit whatever they are. The length test keeps length - 2 from wrapping.
template <typename Unit>
TextView<Unit> inside(const Unit* text, size_t length) {
  return length < 2 ? TextView<Unit>() : TextView<Unit>(text + 1, length - 2);
}

template <typename Unit>
Unit* copyUnquoted(Unit* destination, const Unit* source, size_t length, zuCPType kind) {
  if (length > 0) {
    // The quote is read from source[0] before anything is written, which matters when the
    // destination is the source. A source of one unit gives an empty copy.
    destination = Quoting(source[0], kind).undouble(destination, inside(source, length));
  }
  *destination = 0;
  return destination;
}

}  // namespace

char* strCopyQuoted(char* destination, const char* source, zuCPType kind, char quote) {
  return Quoting(quote, kind).enclose(destination, source);
}

char* strCopyQuoted(char* destination, const char* source, size_t length, zuCPType kind,
                    char quote) {
  return Quoting(quote, kind).enclose(destination, {source, length});
}

char* strCatQuoted(char* destination, const char* source, zuCPType kind, char quote) {
  // The destination must already be terminated, and needs room for the quoted text after what it
  // holds.
  return strCopyQuoted(destination + std::strlen(destination), source, kind, quote);
}

char16_t* strCopyQuoted(char16_t* destination, const char16_t* source, size_t length,
                        char16_t quote) {
  return Quoting(quote, zuCPType::Utf16).enclose(destination, {source, length});
}

char* strCopyUnquoted(char* destination, const char* source) {
  return strCopyUnquoted(destination, source, std::strlen(source));
}

char* strCopyUnquoted(char* destination, const char* source, size_t length) {
  return copyUnquoted(destination, source, length, zuCPType::Locale);
}

char16_t* strCopyUnquoted(char16_t* destination, const char16_t* source, size_t length) {
  return copyUnquoted(destination, source, length, zuCPType::Utf16);
}

size_t strCopyUnBracket(char16_t* destination, const char16_t* source, size_t length) {
  const bool bracketed = length >= 2 && source[0] == u'[' && source[length - 1] == u']';
  // The closing bracket acts as the quote, so only ]] is halved and a [ inside is kept.
  const char16_t* end =
      bracketed ? Quoting(u']', zuCPType::Utf16).undouble(destination, inside(source, length))
                : strCopy(destination, source, length);
  return static_cast<size_t>(end - destination);
}

size_t strRemoveQuotes(char* text, char quote, zuCPType kind) {
  const size_t length = strRemoveQuotes(text, std::strlen(text), quote, kind);
  // When nothing was removed, this just writes the old terminator again.
  text[length] = 0;
  return length;
}

size_t strRemoveQuotes(char* text, size_t length, char quote, zuCPType kind) {
  const Quoting quoting(quote, kind);
  if (!quoting.encloses({text, length})) return length;
  // encloses() has made sure that each quote inside is doubled, so undouble() loses none: 'a''b'
  // becomes a'b, with length 3.
  return static_cast<size_t>(quoting.undouble(text, inside(text, length)) - text);
}

size_t strRemoveQuotes(char16_t* text, char16_t quote) {
  const Quoting quoting(quote, zuCPType::Utf16);
  const std::u16string_view whole = text;
  // Only a lone quote with text after it is refused, as in 'a'b. Both 0, no closing quote, and 1,
  // one at the very end, go on.
  if (!whole.starts_with(quote) || quoting.lengthFromLoneQuote(whole.substr(1)) > 1) {
    return whole.size();
  }
  // The closing quote, if there is one, is still in this view, and undouble() drops it as a lone
  // quote.
  char16_t* end = quoting.undouble(text, whole.substr(1));
  *end = 0;
  return static_cast<size_t>(end - text);
}

size_t strRemoveQuotes(char16_t* text, size_t length, char16_t quote) {
  if (!Quoting(quote, zuCPType::Utf16).encloses({text, length})) return length;
  // encloses() has shown that the first unit is `quote`, so strCopyUnquoted() picks the same one.
  // Its terminator falls within the old length, since two units are gone.
  return static_cast<size_t>(strCopyUnquoted(text, text, length) - text);
}

}  // namespace zu
