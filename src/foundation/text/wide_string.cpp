// ZuStringW's conversions from and to 8-bit text.

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <span>

#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/unicode.h"
#include "foundation/core/posting.h"
#include "foundation/text/characters.h"
#include "foundation/text/copying.h"
#include "foundation/text/stepping.h"
#include "foundation/text/string.h"

namespace zu {
namespace {

constexpr size_t kMaxUtf8BytesPerUnit = 3;
constexpr char16_t kReplacementCharacter = 0xFFFD;

// What the locale's conversion functions give in place of a length.
constexpr size_t kInvalid = static_cast<size_t>(-1);
constexpr size_t kIncomplete = static_cast<size_t>(-2);

// ICU counts in signed 32 bits.
ZuStatus checkConvertible(uint32_t length) {
  return length <= INT32_MAX / kMaxUtf8BytesPerUnit ? ZuStatus::Success : failOutOfMemory();
}

// Writes at most two units for a byte, and gives their number. A last character that is cut off is
// left out.
size_t decodeFromLocale(std::string_view text, char16_t* out) {
  size_t length = 0;
  while (!text.empty()) {
    wchar_t character = static_cast<uint8_t>(text[0]);
    std::mbstate_t state{};
    const size_t size =
        isAscii(text[0]) ? 1 : std::mbrtowc(&character, text.data(), text.size(), &state);
    if (size == kIncomplete) break;
    if (size == kInvalid || character > UCHAR_MAX_VALUE) character = kReplacementCharacter;
    U16_APPEND_UNSAFE(out, length, character);
    text.remove_prefix(size == kInvalid ? 1 : std::max<size_t>(size, 1));
  }
  return length;
}

// Both write a terminator.
void encodeForLocale(std::u16string_view text, char* out) {
  for (; !text.empty(); text.remove_prefix(firstCharacter(text).size())) {
    std::mbstate_t state{};
    const size_t size = std::wcrtomb(out, static_cast<wchar_t>(firstCodePoint(text)), &state);
    if (size == kInvalid) *out = '?';
    out += size == kInvalid ? 1 : size;
  }
  *out = '\0';
}

void encodeAsUtf8(std::u16string_view text, std::span<char> out) {
  UErrorCode code = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), nullptr, text.data(),
              static_cast<int32_t>(text.size()), &code);
  if (U_FAILURE(code)) strCopy(out.data(), text.data(), text.size());
}

}  // namespace

const char16_t OS_EOLW[] = u"\n";

ZuStatus ZuStringW::initialize(const char* text, uint32_t length, zuCPType kind) {
  if (kind == zuCPType::Utf16) {
    // Bytes need not be aligned as units.
    ZU_TRY(initialize(length));
    std::copy_n(text, bytesIn<char16_t>(length), reinterpret_cast<char*>(data()));
    finish(length);
    return ZuStatus::Success;
  }
  if (kind == zuCPType::Locale) {
    ZU_TRY(initializeEmpty(uint64_t{length} * U16_MAX_LENGTH, kDefaultKind));
    finish(decodeFromLocale({text, length}, data()));
    return ZuStatus::Success;
  }
  ZU_TRY(initializeForIcu(length));
  int32_t written = 0;
  UErrorCode code = U_ZERO_ERROR;
  u_strFromUTF8(data(), static_cast<int32_t>(capacity()), &written, text,
                static_cast<int32_t>(length), &code);
  return finishConversion(U_SUCCESS(code), written);
}

ZuStatus ZuStringW::initialize(const char* text, uint32_t length, UConverter* converter) {
  ZU_TRY(initializeForIcu(length));
  if (length == 0) return finishConversion(true, 0);
  int32_t written = 0;
  int32_t consumed = 0;
  const ZuConvertReturn result =
      xoAnsiToUCS2(data(), static_cast<int32_t>(capacity()), text, static_cast<int32_t>(length),
                   &written, &consumed, converter, false);
  return finishConversion(result == ZuConvertReturn::Ok, written);
}

ZuStatus ZuStringW::initialize(const char* text, uint32_t length, CodePage codePage) {
  unInitialize();
  const IcuConverter converter = openConverter(codePage);
  return converter ? initialize(text, length, converter.get()) : ZuStatus::Failure;
}

ZuStatus ZuStringW::initializeForIcu(uint32_t length) {
  unInitialize();
  ZU_TRY(checkConvertible(length));
  return initialize(length);
}

ZuStatus ZuStringW::finishConversion(bool converted, int32_t length) {
  if (!converted) {
    unInitialize();
    return fail(Message::ConversionFailed, SqlState::RightTruncation);
  }
  finish(length);
  return ZuStatus::Success;
}

ZuStatus ZuStringW::concat(const char* text, uint32_t length) {
  ZU_TRY(makeRoom(uint64_t{length_} + length));
  std::transform(text, text + length, data() + length_, widen);
  length_ += length;
  return ZuStatus::Success;
}

const char* ZuStringW::asCStr(zuCPType kind) {
  releaseCStr();
  // Some locales take more bytes for a unit than UTF-8 does.
  const size_t bytesPerUnit = kind == zuCPType::Utf8 ? kMaxUtf8BytesPerUnit : MB_CUR_MAX;
  if (failed(checkConvertible(length_)) ||
      failed(narrowCopy_.resize(uint64_t{length_} * bytesPerUnit + 1))) {
    return "Out Of Memory";
  }
  if (kind == zuCPType::Utf8) {
    encodeAsUtf8(view(), narrowCopy_);
  } else {
    encodeForLocale(view(), narrowCopy_.data());
  }
  return narrowCopy_.data();
}

}  // namespace zu
