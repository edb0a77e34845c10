#pragma once

// TraceSQLExecDirect and its kin: one for each ODBC function, with that function's arguments. Each
// writes the call's ENTER block and gives the handle for TraceReturn, or kNotTraced. What the
// arguments point to must stay valid until then.

#include <cstdint>

#include "foundation/core/export.h"
#include "tracer/odbc_functions.h"
#include "tracer/trace.h"

namespace zu {

#define ZU_DECLARE_ENTRY_POINT(name, apiId, count, ...) \
  extern "C" ZU_API int16_t Trace##name(ZU_PARAMETERS(name, count));
ZU_ODBC_FUNCTIONS(ZU_DECLARE_ENTRY_POINT)
#undef ZU_DECLARE_ENTRY_POINT

}  // namespace zu
