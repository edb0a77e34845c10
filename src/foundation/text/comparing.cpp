#include "foundation/text/comparing.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "foundation/core/object.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

using std::string_view;
using std::u16string_view;

constexpr char16_t kFirstLowSurrogate = 0xDC00;

UChar32 asItIs(UChar32 codePoint) { return codePoint; }

// A pair that the end of the text cuts off still sorts among the supplementary characters.
UChar32 firstSortValue(u16string_view text) {
  if (isCutOff(text, zuCPType::Utf16)) return U16_GET_SUPPLEMENTARY(text[0], kFirstLowSurrogate);
  return static_cast<UChar32>(firstCodePoint(text));
}

int compareCodePoints(u16string_view a, u16string_view b, UChar32 (*map)(UChar32)) {
  CharacterWalk<char16_t> left(a);
  CharacterWalk<char16_t> right(b);
  for (; !left.atEnd() && !right.atEnd(); ++left, ++right) {
    if (*left == *right) continue;
    const int order = threeWay(map(firstSortValue(left.rest())), map(firstSortValue(right.rest())));
    if (order != 0) return order;
  }
  return threeWay(a.size(), b.size());
}

int compareBytes(char a, char b) {
  return threeWay(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
}

int compareCi(string_view a, string_view b) {
  size_t offset = 0;
  for (const string_view left : CharacterWalk<char>(a.substr(0, b.size()), zuCPType::Locale)) {
    const string_view right = b.substr(offset, left.size());
    offset += left.size();
    if (left == right) continue;
    const int order = left.size() == 1 ? compareBytes(upperByte(left[0]), upperByte(right[0]))
                                       : threeWay(left, right);
    if (order != 0) return order;
  }
  return threeWay(a.size(), b.size());
}

int compareCi(u16string_view a, u16string_view b) { return compareCodePoints(a, b, u_toupper); }

template <typename Unit>
bool equalCi(TextView<Unit> a, TextView<Unit> b) {
  return a.size() == b.size() && compareCi(a, b) == 0;
}

// Trusts the first byte, as stepping does. A stray continuation byte starts a character of two.
size_t announcedSize(char first) {
  return isAscii(first) ? 1 : std::max<size_t>(utf8Size(first), 2);
}

char32_t decodeUtf8(string_view character) {
  constexpr uint8_t kFirstBytePayload[] = {0x7F, 0x1F, 0x0F, 0x07};
  constexpr uint8_t kPayload = 0x3F;
  constexpr int kPayloadBits = 6;
  char32_t codePoint = static_cast<uint8_t>(character[0]) & kFirstBytePayload[character.size() - 1];
  for (const char byte : character.substr(1)) {
    codePoint = (codePoint << kPayloadBits) | (static_cast<uint8_t>(byte) & kPayload);
  }
  return codePoint;
}

}  // namespace

int strCompare(const char* a, size_t lengthA, const char* b, size_t lengthB) {
  return threeWay(string_view(a, lengthA).compare({b, lengthB}), 0);
}

int strCompare(const char16_t* a, const char16_t* b) {
  return threeWay(u16string_view(a).compare(b), 0);
}

int strCompare(const char16_t* a, size_t lengthA, const char16_t* b) {
  return compareCodePoints({a, lengthA}, b, asItIs);
}

int strCompare(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB) {
  return compareCodePoints({a, lengthA}, {b, lengthB}, asItIs);
}

// Of two texts, one that ends inside a character is the smaller.
int strCompareUTF8(const char16_t* a, const char* utf8) {
  CharacterWalk<char16_t> left(a);
  string_view right = utf8;
  for (; !left.atEnd() && !right.empty(); ++left) {
    const size_t size = announcedSize(right[0]);
    if (size > right.size()) return 1;
    if (isCutOff(left.rest(), zuCPType::Utf16)) return -1;
    const int order = threeWay(firstCodePoint(*left), decodeUtf8(right.substr(0, size)));
    if (order != 0) return order;
    right.remove_prefix(size);
  }
  return threeWay(left.rest().size(), right.size());
}

int strCompareCi(const char* a, const char* b) { return compareCi(a, b); }

int strCompareCi(const char* a, size_t lengthA, const char* b, size_t lengthB) {
  return compareCi({a, lengthA}, {b, lengthB});
}

int strCompareCi(const char16_t* a, const char16_t* b) { return compareCi(a, b); }

int strCompareCi(const char16_t* a, size_t lengthA, const char16_t* b) {
  return compareCi({a, lengthA}, b);
}

int strCompareCi(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB) {
  return compareCi({a, lengthA}, {b, lengthB});
}

bool strEqual(const char16_t* a, const char16_t* b) { return u16string_view(a) == b; }

bool strEqual(const char16_t* a, size_t lengthA, const char16_t* b) {
  return u16string_view(a, lengthA) == b;
}

bool strEqual(const char16_t* a, const char16_t* b, size_t lengthB) {
  return a == u16string_view(b, lengthB);
}

bool strEqualSameLens(const char16_t* a, const char16_t* b, size_t length) {
  return std::equal(a, a + length, b);
}

bool strEqualCi(const char* a, const char* b) { return equalCi<char>(a, b); }

bool strEqualCi(const char* a, size_t lengthA, const char* b, size_t lengthB) {
  return equalCi<char>({a, lengthA}, {b, lengthB});
}

bool strEqualCi(const char16_t* a, const char16_t* b) { return equalCi<char16_t>(a, b); }

bool strEqualCi(const char16_t* a, size_t lengthA, const char16_t* b) {
  return equalCi<char16_t>({a, lengthA}, b);
}

bool strEqualCi(const char16_t* a, const char16_t* b, size_t lengthB) {
  return equalCi<char16_t>(a, {b, lengthB});
}

bool strEqualCi(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB) {
  return equalCi<char16_t>({a, lengthA}, {b, lengthB});
}

bool sameCharacter(string_view a, string_view b, bool caseSensitive) {
  if (a == b) return true;
  return !caseSensitive && a.size() == 1 && b.size() == 1 && upperByte(a[0]) == upperByte(b[0]);
}

bool sameCharacter(u16string_view a, u16string_view b, bool caseSensitive) {
  return caseSensitive ? a == b : equalCi(a, b);
}

bool isCharEqual(const char* value, const char* pattern, bool caseSensitive) {
  const string_view wanted = firstCharacter(lookAhead(pattern), zuCPType::Locale);
  return sameCharacter(lookAhead(value).substr(0, wanted.size()), wanted, caseSensitive);
}

bool isCharEqual(const char16_t* value, const char16_t* pattern, bool caseSensitive) {
  return sameCharacter(firstCharacter(lookAhead(value)), firstCharacter(lookAhead(pattern)),
                       caseSensitive);
}

}  // namespace zu
