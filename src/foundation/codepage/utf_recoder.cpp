#include "foundation/codepage/utf_recoder.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "foundation/codepage/unicode.h"
#include "foundation/core/byte_order.h"

namespace zu {
namespace {

// For each encoding form, `read` steps over a character, which is negative when it is ill-formed.
struct Utf8 {
  static UChar32 read(std::string_view text, size_t& offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 character = 0;
    U8_NEXT(bytes, offset, text.size(), character);
    return character;
  }

  static size_t sizeOf(UChar32 character) { return U8_LENGTH(character); }

  static void write(char* place, UChar32 character) {
    size_t size = 0;
    U8_APPEND_UNSAFE(place, size, character);
  }
};

template <std::endian kOrder>
struct Utf16 {
  static constexpr size_t kUnitSize = sizeof(char16_t);

  static UChar32 read(std::string_view text, size_t& offset) {
    const char16_t first = readUnit(text, offset);
    if (!U16_IS_SURROGATE(first)) return first;
    if (!U16_IS_LEAD(first) || offset == text.size()) return U_SENTINEL;
    const char16_t second = readUnit(text, offset);
    return U16_IS_TRAIL(second) ? U16_GET_SUPPLEMENTARY(first, second) : U_SENTINEL;
  }

  static char16_t readUnit(std::string_view text, size_t& offset) {
    offset += kUnitSize;
    return load<char16_t>(&text[offset - kUnitSize], kOrder);
  }

  static size_t sizeOf(UChar32 character) { return U16_LENGTH(character) * kUnitSize; }

  static void write(char* place, UChar32 character) {
    if (U_IS_BMP(character)) return store(place, static_cast<char16_t>(character), kOrder);
    store(place, U16_LEAD(character), kOrder);
    store(place + kUnitSize, U16_TRAIL(character), kOrder);
  }
};

template <typename From, typename To>
Recoded recode(std::string_view source, std::span<char> target) {
  Recoded done;
  for (size_t offset = 0; offset < source.size();) {
    const UChar32 character = From::read(source, offset);
    if (character < 0) {
      done.wellFormed = false;
      break;
    }
    done.needed += To::sizeOf(character);
    if (done.needed > target.size()) continue;
    To::write(&target[done.written], character);
    done.written = static_cast<size_t>(done.needed);
    done.consumed = offset;
  }
  return done;
}

}  // namespace

Recoded recodeToUtf16(std::string_view utf8, std::span<char> target) {
  return recode<Utf8, Utf16<std::endian::native>>(utf8, target);
}

Recoded recodeToUtf8(std::string_view utf16, std::span<char> target, std::endian order) {
  utf16.remove_suffix(utf16.size() % sizeof(char16_t));
  return order == std::endian::big ? recode<Utf16<std::endian::big>, Utf8>(utf16, target)
                                   : recode<Utf16<std::endian::little>, Utf8>(utf16, target);
}

void swapUtf16(void* text, size_t size) {
  auto* units = static_cast<char16_t*>(text);
  xoUCS2Swap(units, units, static_cast<int32_t>(size / sizeof(char16_t)));
}

}  // namespace zu
