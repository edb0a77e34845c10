/*
 * Works on UTF-8 and UTF-16 text directly, without a converter: swapping, packing, capitalizing,
 * copying and measuring. The forms without a length find it by looking for the terminator.
 */
#include "foundation/codepage/unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/core/byte_order.h"
#include "foundation/core/memory.h"

namespace zu {

// Each unit is read before its place is written, which is what allows swapping in place.
void xoUCS2Swap(char16_t* destination, const char16_t* source, int32_t count) {
  for (int32_t index = 0; index < count; ++index) {
    storeNative(destination + index, swapBytes(loadNative<char16_t>(source + index)));
  }
}

uint32_t UTF16CharFromUTF8Char(uint32_t codePoint) {
  constexpr int kUnitBits = 16;
  if (codePoint > UCHAR_MAX_VALUE) return 0;
  // U+0041 gives 0x00410000, while U+1F600 gives the pair 0xD83DDE00.
  if (U_IS_BMP(codePoint)) return codePoint << kUnitBits;
  return uint32_t{U16_LEAD(codePoint)} << kUnitBits | U16_TRAIL(codePoint);
}

uint32_t UTF8CharFromUTF16Char(uint32_t codePoint) {
  // Unused bytes must be zero, as all four are loaded: U+00E9 gives 0xC3A90000.
  std::array<char, U8_MAX_LENGTH> bytes{};
  xoAppendUTF8(bytes.data(), codePoint);
  return loadBigEndian<uint32_t>(bytes.data());
}

char* xoAppendUTF8(char* destination, uint32_t codePoint) {
  size_t size = 0;
  U8_APPEND_UNSAFE(destination, size, codePoint);
  return destination + size;
}

void xoUTF8Upper(char* text, int32_t length) {
  if (!text || length <= 0) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  char* end = text;
  for (int32_t next = 0; next < length;) {
    const int32_t start = next;
    UChar32 character = 0;
    U8_NEXT(bytes, next, length, character);
    const int32_t size = next - start;
    const UChar32 capital = character < 0 ? character : u_toupper(character);
    // Output never overtakes the input, since no character grows. Dotless i, U+0131, shrinks from
    // two bytes to one, but U+0250 stays, because its capital U+2C6F needs three.
    if (capital != character && U8_LENGTH(capital) <= size) {
      end = xoAppendUTF8(end, capital);
    } else {
      // Once a capital was shorter, the text moves down by less than its own size at times, so the
      // ranges may overlap.
      std::memmove(end, text + start, size);
      end += size;
    }
  }
  std::fill(end, text + length, '\0');
}

void xoUTF8Upper(char* text) { xoUTF8Upper(text, xoUnicodeLen(text)); }

char* xoUnicodeDup(const char* text) {
  constexpr size_t kTerminatorSize = sizeof(char16_t);
  // A null text has length 0 and gives an empty copy, not null.
  char* copy = ramAllocArray<char>(xoUnicodeLen(text) + kTerminatorSize).release();
  if (copy) std::fill_n(copy + xoUnicodeCopy(copy, text), kTerminatorSize, '\0');
  return copy;
}

uint32_t xoUnicodeCopy(char* destination, const char* source) {
  // Without a destination the length is 0, so nothing is copied and the source is not even
  // measured.
  const int32_t length = destination ? xoUnicodeLen(source) : 0;
  std::copy_n(source, length, destination);
  return length;
}

int32_t xoUnicodeLen(const char* text) {
  return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}

int32_t xoUCS2Len(const char16_t* text) {
  int32_t length = 0;
  while (text && loadNative<char16_t>(text + length) != 0) ++length;
  return length;
}

// These count bytes, not characters. The code page is ignored, and a given length comes back
// unchanged, even a negative one.
int32_t xoAsciiLenOfUnicodeStr(const char* text) { return xoUnicodeLen(text); }
int32_t xoAsciiLenOfUnicodeStr(const char*, int32_t length) { return length; }
int32_t xoAsciiLenOfUnicodeStr(CodePage, const char* text) { return xoUnicodeLen(text); }
int32_t xoAsciiLenOfUnicodeStr(CodePage, const char*, int32_t length) { return length; }

}  // namespace zu
