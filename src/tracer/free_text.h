#pragma once

// Lines of a driver's own in the trace. They are written only at a layout level other than 0
// (options.h), and are cut at 2000 characters. A null name, format or text counts as empty.

#include <cstdarg>

#include "foundation/core/export.h"
#include "tracer/options.h"

namespace zu {

extern "C" {
ZU_API void nkTraceEntry(const char* function, const char* format, va_list arguments);
ZU_API void nkTraceExit(const char* function, const char* format, va_list arguments);
ZU_API void nkTraceData(const char* function, const char* format, va_list arguments);
ZU_API void nkTraceInit(int version, const char* text);

// Writes a stamp and the text; for a null text, nothing.
ZU_API void ProcessTextTrace(const char* text);
}

}  // namespace zu
