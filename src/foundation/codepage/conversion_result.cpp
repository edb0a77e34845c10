/*
 * Translates ICU's error codes into the outcomes used here, and those into a status with a posted
 * message. checkICUreturn goes through checkXOreturn, so both post the same texts.
 */
#include "foundation/codepage/conversion_result.h"

#include "foundation/core/posting.h"

namespace zu {

ZuConvertReturn mapICUreturn(UErrorCode code) {
  switch (code) {
    case U_ZERO_ERROR: return ZuConvertReturn::Ok;
    case U_STRING_NOT_TERMINATED_WARNING:
    case U_BUFFER_OVERFLOW_ERROR: return ZuConvertReturn::OutputTooSmall;
    case U_ILLEGAL_CHAR_FOUND: return ZuConvertReturn::Substituted;
    case U_INVALID_TABLE_FORMAT:
    case U_INVALID_TABLE_FILE: return ZuConvertReturn::InvalidTable;
    case U_FILE_ACCESS_ERROR: return ZuConvertReturn::NotAvailable;
    default: return ZuConvertReturn::Failed;
  }
}

int32_t setConversionReturnLength(ZuConvertReturn result, int32_t length) {
  // This leans on the order of the enum's numbers: 0, 1 and 2 keep the length, since truncated or
  // substituted output is still usable, and everything from 4 up gives 0.
  return result >= ZuConvertReturn::Ok && result < ZuConvertReturn::Failed ? length : 0;
}

ZuStatus checkICUreturn(UErrorCode code) {
  // ICU numbers its warnings below zero. Without this test, U_STRING_NOT_TERMINATED_WARNING would
  // pass through mapICUreturn as mere truncation and end in success.
  const bool isWarning = code < U_ZERO_ERROR;
  return checkXOreturn(isWarning ? ZuConvertReturn::Failed : mapICUreturn(code));
}

ZuStatus checkXOreturn(ZuConvertReturn result) {
  switch (result) {
    case ZuConvertReturn::Ok: return ZuStatus::Success;
    case ZuConvertReturn::OutputTooSmall:
      addWarning(Message::DataTruncated, SqlState::RightTruncation);
      return ZuStatus::Success;
    case ZuConvertReturn::Substituted:
      addWarning(Message::CharacterSubstituted, SqlState::GeneralWarning);
      return ZuStatus::Success;
    case ZuConvertReturn::InvalidTable:
      return fail(Message::InvalidConversionTable, SqlState::GeneralError);
    case ZuConvertReturn::NotAvailable:
      return fail(Message::CodePageNotAvailable, SqlState::GeneralError);
    default: return fail(Message::ConversionFailed, SqlState::GeneralError);
  }
}

}  // namespace zu
