#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// What bosgetbl gives in place of a length.
inline constexpr uint16_t kNoMoreLines = 65535;
inline constexpr uint16_t kLineWasCut = 65534;

// Copies the line at *position, without its line end, and moves past it. A line goes on as long as
// a quote is open, and a comment line reads ";". `line` has room for `maximum` characters and a
// terminator; after a cut, the position is on the rest of the line. The text ends at a terminator
// or at Ctrl-Z.
ZU_API void bosgetbl(const char* text, uint16_t* position, char* line, uint16_t maximum,
                     uint16_t* length);

// Change the case byte by byte, by the process's locale, up to the count or the terminator.
ZU_API void UpperText(char* text, size_t maximum);
ZU_API void LowerText(char* text, size_t maximum);

}  // namespace zu
