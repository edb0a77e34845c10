#include "foundation/os/name_conversion.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string_view>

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
  if (!isLatin1 || name.size() >= kPathSize) return notConverted();
  return static_cast<int32_t>(strCopy(buffer, text) - buffer);
}

int32_t zuGetUTF8StrFromUTF16Str(const char16_t* text, char* buffer) {
  int32_t length = 0;
  UErrorCode code = U_ZERO_ERROR;
  u_strToUTF8(buffer, kPathSize, &length, text, -1, &code);
  return U_FAILURE(code) || code == U_STRING_NOT_TERMINATED_WARNING ? notConverted() : length;
}

int32_t zuGetUTF16StrFromANSIStr(const char* text, char16_t* buffer, size_t size) {
  if (!text || size == 0) return notConverted();
  return static_cast<int32_t>(strCopy(buffer, size, text) - buffer);
}

int32_t widenFromDefaultCodePage(const char* text, char16_t* buffer, size_t size) {
  if (size == 0) return kNotConverted;
  const auto room = static_cast<int32_t>(std::min<size_t>(size - 1, INT32_MAX / sizeof(char16_t)));
  buffer[0] = buffer[room] = 0;
  if (room == 0 || *text == 0) return 0;

  int32_t length = u_strlen(u_uastrncpy(buffer, text, room));
  if (length == 0) return kNotConverted;
  if (U16_IS_LEAD(buffer[length - 1])) buffer[--length] = 0;
  return length;
}

}  // namespace zu
