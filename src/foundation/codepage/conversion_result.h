#pragma once

// How a conversion ended, and the diagnostics that say so.

#include <unicode/utypes.h>

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

enum class ZuConvertReturn : int32_t {
  Ok = 0,
  OutputTooSmall = 1,
  Substituted = 2,
  Failed = 4,
  InvalidTable = 5,
  NotAvailable = 6,
};

ZU_API ZuConvertReturn mapICUreturn(UErrorCode code);

// The length, or 0 after a failure.
ZU_API int32_t setConversionReturnLength(ZuConvertReturn result, int32_t length);

// Both post a warning for truncation or substitution, and an error for anything else that is not
// plain success. ICU's own warnings count as errors here.
ZU_API ZuStatus checkICUreturn(UErrorCode code);
ZU_API ZuStatus checkXOreturn(ZuConvertReturn result);

}  // namespace zu
