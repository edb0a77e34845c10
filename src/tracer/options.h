#pragma once

// The two options that can change while calls are traced, and the calls that set them.

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// What starts the lines of the trace. Any other number lays out calls like Plain, and free text
// like TimeAndProcess.
enum class LayoutLevel : uint16_t { Plain = 0, Time = 1, Process = 2, TimeAndProcess = 3 };

// The text behind wide arguments. Any type but UTF-16 is read as bytes.
enum UnicodeType : uint16_t { SQL_NK_CP_UTF16 = 1, SQL_NK_CP_UTF8 = 2 };

extern "C" {
ZU_API void nkSetTraceLevel(int16_t level);
ZU_API uint16_t getTraceOption();
ZU_API void nkSetAppUnicodeType(int16_t type);
}

}  // namespace zu
