#include "foundation/text/trimming.h"

#include "foundation/text/copying.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

// Forwards, because only from the start can the characters of 8-bit text be told apart.
template <typename Test>
size_t trimmedLength(std::string_view text, zuCPType kind, Test isPadding) {
  size_t length = 0;
  for (CharacterWalk<char> walk(text, kind); !walk.atEnd(); ++walk) {
    if (!isPadding(walk.rest())) length = text.size() - walk.rest().size() + (*walk).size();
  }
  return length;
}

template <typename Unit>
size_t cutAt(Unit* text, size_t length) {
  text[length] = 0;
  return length;
}

}  // namespace

size_t strRightTrim(char* text, zuCPType kind) {
  return cutAt(text, strRightTrim(text, std::strlen(text), kind));
}

size_t strRightTrim(const char* text, size_t length, zuCPType kind) {
  return trimmedLength({text, length}, kind,
                       [](std::string_view rest) { return zuIsWhiteSpace(rest); });
}

size_t strRightTrim(char16_t* text) { return cutAt(text, strRightTrim(text, strLen(text))); }

// Unit by unit: all white space lies in the basic plane.
size_t strRightTrim(const char16_t* text, size_t length) {
  while (length > 0 && zuIsWhiteSpace(std::u16string_view(text + length - 1, 1))) --length;
  return length;
}

size_t strRightTrimUTF16Swap(const char16_t* text, size_t length) {
  while (length > 0 && zuIsWhiteSpaceUTF16Swap(text + length - 1)) --length;
  return length;
}

size_t strRightTrimBlanks(char* text, zuCPType kind) {
  return cutAt(text, strRightTrimBlanks(text, std::strlen(text), kind));
}

size_t strRightTrimBlanks(const char* text, size_t length, zuCPType kind) {
  return trimmedLength({text, length}, kind, [](std::string_view rest) { return rest[0] == ' '; });
}

}  // namespace zu
