/*
 * Opens ICU converters by code page or name and answers questions about them. The functions that
 * take a code page meet in tryOpenConverter, which posts nothing; openConverter adds the message.
 */
#include "foundation/codepage/icu_converter.h"

#include <array>

#include "foundation/codepage/code_page_table.h"
#include "foundation/codepage/conversion_result.h"
#include "foundation/core/flags.h"
#include "foundation/core/posting.h"
#include "foundation/errors/error.h"
#include "foundation/text/numbers.h"

namespace zu {
namespace {

// A name missing from our table is given the code that ICU uses for data it cannot find, so both
// lead to the same message.
constexpr UErrorCode kNotAvailable = U_FILE_ACCESS_ERROR;

// A null name opens the default converter. ICU's warnings, such as that a name is ambiguous, are
// dropped.
IcuConverter open(const char* icuName, UErrorCode& code) {
  code = U_ZERO_ERROR;
  IcuConverter converter(ucnv_open(icuName, &code));
  // U_SUCCESS holds for warnings too. They are cleared because checkICUreturn would count one as
  // an error.
  if (U_SUCCESS(code)) code = U_ZERO_ERROR;
  return converter;
}

void postOpenFailure(UErrorCode code, const char* codePage) {
  if (code != kNotAvailable) {
    static_cast<void>(checkICUreturn(code));
    return;
  }
  ZuError& error = addError(Message::CodePageNotAvailable, SqlState::GeneralError);
  static_cast<void>(error.appendText(" "));
  static_cast<void>(error.appendText(codePage));
}

}  // namespace

IcuConverter openConverter(CodePage codePage) {
  UErrorCode code = U_ZERO_ERROR;
  IcuConverter converter = tryOpenConverter(codePage, &code);
  if (!converter) {
    // Sized by the longest int32_t, 11 characters and a terminator.
    std::array<char, sizeof "-2147483648"> number{};
    convert(number.data(), number.size(), toNumber(codePage));
    postOpenFailure(code, number.data());
  }
  return converter;
}

IcuConverter openConverter(const char* icuName) {
  // The code is set beforehand because a null or empty name never reaches ICU, yet must be
  // reported as not available.
  UErrorCode code = kNotAvailable;
  IcuConverter converter = icuName && *icuName ? open(icuName, code) : nullptr;
  if (!converter) postOpenFailure(code, icuName ? icuName : "");
  return converter;
}

IcuConverter tryOpenConverter(CodePage codePage, UErrorCode* code) {
  const char* name = ucnvIANAidToICUname(codePage);
  UErrorCode outcome = kNotAvailable;
  // Only the default code page may pass a null name on; for another one, ICU would silently open
  // its default converter instead.
  IcuConverter converter = name || codePage == CodePage::Default ? open(name, outcome) : nullptr;
  if (code) *code = outcome;
  return converter;
}

bool VerifyCodePage(CodePage codePage) { return tryOpenConverter(codePage) != nullptr; }

uint32_t xoMaxCharSize(CodePage codePage) {
  const IcuConverter converter = tryOpenConverter(codePage);
  return converter ? maxCharSize(converter.get()) : 0;
}

bool hasShiftState(const UConverter* converter) {
  switch (ucnv_getType(converter)) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_US_ASCII:
    case UCNV_LATIN_1:
    case UCNV_UTF8:
    case UCNV_CESU8:
    case UCNV_UTF16_BigEndian:
    case UCNV_UTF16_LittleEndian:
    case UCNV_UTF32_BigEndian:
    case UCNV_UTF32_LittleEndian: return false;
    // Types not listed count as stateful. UTF-16 without a stated byte order belongs here, since a
    // byte order mark at the start decides how the later bytes are read.
    default: return true;
  }
}

bool passesAsciiUnchanged(const UConverter* converter) {
  const UConverterType type = ucnv_getType(converter);
  return type == UCNV_US_ASCII || type == UCNV_LATIN_1 || type == UCNV_UTF8;
}

}  // namespace zu
