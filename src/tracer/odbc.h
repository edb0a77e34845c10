#pragma once

// The system's ODBC headers. Include them only through this one: they declare four functions of
// the trace interface with other signatures than ours, and these are renamed out of the way.

#define TraceOpenLogFile SystemTraceOpenLogFile
#define TraceCloseLogFile SystemTraceCloseLogFile
#define TraceReturn SystemTraceReturn
#define TraceVersion SystemTraceVersion
#include <odbcinst.h>
#include <sqlext.h>
#undef TraceOpenLogFile
#undef TraceCloseLogFile
#undef TraceReturn
#undef TraceVersion

// What other driver managers have, and this one lacks.
#define SQL_ATTR_APP_WCHAR_TYPE 1061
#define SQL_ATTR_APP_UNICODE_TYPE 1064
#define SQL_ATTR_DRIVER_UNICODE_TYPE 1065

// The wide twin of SQLAllocHandleStd, which no driver manager here has: the trace takes its
// parameters from the narrow one. Only the hook, which looks for it at run time, names a function.
#ifdef ZU_HOOK
extern "C" SQLRETURN SQLAllocHandleStdW(SQLSMALLINT type, SQLHANDLE parent, SQLHANDLE* handle);
#else
inline constexpr auto SQLAllocHandleStdW = &SQLAllocHandleStd;
#endif
