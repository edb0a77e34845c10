#pragma once

// The trace as a driver manager drives it. For each ODBC call it calls the function's entry point
// (entry_points.h), then the driver, then TraceReturn with the handle that the entry point gave.
// Any of these may be called on any thread at any time, and none posts an error.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "tracer/trace_record.h"

namespace zu {

// The handles run from 1 to kMaxPendingCalls.
inline constexpr int16_t kNotTraced = 0;
inline constexpr int16_t kMaxPendingCalls = 200;

extern "C" {

// Opens the trace as section [ODBC] of odbc.ini says, under another file name if one is given. The
// result is 0 when the trace is open, now or from before, and otherwise -1. No message is written.
// A call that is traced while the trace is closed opens it too.
ZU_API int TraceOpenLogFile(const char* fileName, char* message, uint32_t messageSize);

// Writes out what is buffered, and gives 0. The trace also closes when the library is unloaded.
ZU_API int TraceCloseLogFile();

// Writes the EXIT block of a pending call and, after a connect, the side file. Other handles are
// ignored.
ZU_API void TraceReturn(int16_t handle, int16_t returnCode);

// The version of this interface, and that of the library.
ZU_API int TraceVersion();
ZU_API const char* getFileVersionString();

}  // extern "C"

// TraceReturn without the side file: a caller that ends a connect this way has describeDriver
// (side_file.h) make its queries later, before the connection's diagnostics may go.
ZU_API void returnWithoutDescribing(int16_t handle, int16_t returnCode);

// Writes the ENTER block of a call and starts its clock.
ZU_API void DoTrace(tagTRACESTR* record);

// Writes an ENTER or an EXIT block.
ZU_API void ProcessTrace(const tagTRACESTR* record, bool entry, int16_t returnCode);

// Takes over a record from ramAllocC, for TraceReturn to free. When too many calls are pending the
// result is kNotTraced, and the record stays the caller's.
ZU_API int16_t SetNextHandle(tagTRACESTR* record);

// The same with a record of the slot's own, which is set to a record for the caller to fill. When
// too many calls are pending, the record is null.
ZU_API int16_t claimOwnRecord(tagTRACESTR** record);

ZU_API const char* RetToChar(int16_t returnCode);

// The POSIX id of the calling thread.
ZU_API intptr_t trc_pthread_self();

}  // namespace zu
