/*
 * Answers both version queries from constants, without taking the trace lock.
 */
#include "tracer/odbc.h"
#include "tracer/trace.h"

namespace zu {

int TraceVersion() { return TRACE_VERSION; }

const char* getFileVersionString() { return ZU_VERSION; }

}  // namespace zu
