/*
 * Converts names between UTF-16 and 8-bit text. The narrowing functions refuse what does not fit
 * or cannot be represented, while the widening ones cut the text to the buffer.
 */
#include "foundation/os/name_conversion.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string_view>

#include "foundation/codepage/icu_converter.h"
#include "foundation/core/posting.h"
#include "foundation/text/copying.h"

namespace zu {
namespace {

constexpr char16_t kLastLatin1 = 0xFF;

int32_t notConverted() {
  addError(Message::ConversionFailed, SqlState::GeneralError);
  return kNotConverted;
}

}  // namespace

int32_t zuGetANSIStrFromUTF16Str(const char16_t* text, char* buffer) {
  if (!text) return notConverted();
  const std::u16string_view name(text);
  const bool isLatin1 =
      std::all_of(name.begin(), name.end(), [](char16_t unit) { return unit <= kLastLatin1; });
  // A unit such as U+00E9 becomes one byte, but U+20AC is refused. A name of kPathSize units is
  // too long, since the terminator needs a place.
  if (!isLatin1 || name.size() >= kPathSize) return notConverted();
  return static_cast<int32_t>(strCopy(buffer, text) - buffer);
}

int32_t zuGetUTF8StrFromUTF16Str(const char16_t* text, char* buffer) {
  int32_t length = 0;
  UErrorCode code = U_ZERO_ERROR;
  u_strToUTF8(buffer, kPathSize, &length, text, -1, &code);
  // ICU reports a result that fills the buffer exactly as a mere warning, although it has no
  // terminator, so that case is tested separately.
  return U_FAILURE(code) || code == U_STRING_NOT_TERMINATED_WARNING ? notConverted() : length;
}

int32_t zuGetUTF16StrFromANSIStr(const char* text, char16_t* buffer, size_t size) {
  if (!text || size == 0) return notConverted();
  return static_cast<int32_t>(strCopy(buffer, size, text) - buffer);
}

int32_t widenFromDefaultCodePage(const char* text, char16_t* buffer, size_t size) {
  const IcuConverter converter = tryOpenConverter(CodePage::Default);
  if (!converter || size == 0) return kNotConverted;
  const auto room = static_cast<int32_t>(std::min<size_t>(size - 1, INT32_MAX));
  UErrorCode code = U_ZERO_ERROR;
  // On overflow ICU returns the length that the whole text needs, hence the limit: with `size` 4
  // and a text of 10 units, `room` and the length are 3.
  int32_t length = std::min(ucnv_toUChars(converter.get(), buffer, room, text, -1, &code), room);
  if (U_FAILURE(code) && code != U_BUFFER_OVERFLOW_ERROR) return kNotConverted;
  // A cut may fall inside a surrogate pair; its first half is dropped.
  if (length > 0 && U16_IS_LEAD(buffer[length - 1])) --length;
  buffer[length] = 0;
  return length;
}

}  // namespace zu
