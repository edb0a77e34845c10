#pragma once

// What becomes of a character that the target code page lacks, and of bytes that do not decode.

#include <unicode/ucnv.h>

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// Any other value acts as Warning.
enum class ReportCodePageErrors : int32_t {
  Never = 0,    // substitute silently
  Error = 1,    // stop at the character
  Warning = 2,  // substitute, and set the record's flag
};

struct ICUSubstitutionErrorInfo {
  ReportCodePageErrors mode = ReportCodePageErrors::Never;
  bool substituted = false;  // cleared by whoever reports it
  UConverterFromUCallback previousCallback = nullptr;
  const void* previousContext = nullptr;
  UConverterToUCallback previousDecodingCallback = nullptr;
  const void* previousDecodingContext = nullptr;
};

// Callbacks whose context is an ICUSubstitutionErrorInfo: one for characters that cannot be
// encoded, one for bytes that cannot be decoded.
ZU_API void handleCharacterSubstitution(const void* context, UConverterFromUnicodeArgs* arguments,
                                        const UChar* units, int32_t length, UChar32 codePoint,
                                        UConverterCallbackReason reason, UErrorCode* code);
ZU_API void handleByteSubstitution(const void* context, UConverterToUnicodeArgs* arguments,
                                   const char* bytes, int32_t length,
                                   UConverterCallbackReason reason, UErrorCode* code);

// Installs both callbacks on a newly opened converter. The record must stay where it is until the
// converter has been closed, because closing calls back too.
ZU_API UErrorCode watchSubstitutions(UConverter* converter, ICUSubstitutionErrorInfo* record);

// The flag of the record that watches the converter, or null when none does.
ZU_API bool* substitutionMarkOf(const UConverter* converter);

}  // namespace zu
