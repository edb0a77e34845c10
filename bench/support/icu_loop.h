#pragma once

#include <unicode/ucnv.h>

#include <array>
#include <string>
#include <string_view>

#include "support/comparison.h"

namespace zu::bench {

// The least that a conversion by way of UTF-16 can do. The target must be large enough.
inline void convertWithIcu(UConverter* from, UConverter* to, std::string_view source,
                           std::string& target) {
  std::array<char16_t, 2000> pivot;
  const char* next = source.data();
  char* out = target.data();
  for (bool more = true; more;) {
    UErrorCode code = U_ZERO_ERROR;
    char16_t* filled = pivot.begin();
    ucnv_toUnicode(from, &filled, pivot.end(), &next, source.end(), nullptr, true, &code);
    more = code == U_BUFFER_OVERFLOW_ERROR;
    code = U_ZERO_ERROR;
    const char16_t* unit = pivot.begin();
    ucnv_fromUnicode(to, &out, target.data() + target.size(), &unit, filled, nullptr, !more, &code);
    require(U_SUCCESS(code));
  }
}

}  // namespace zu::bench
