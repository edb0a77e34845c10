#pragma once

// The tracer, in the library beside the hook's. It is loaded on the first call that the hook
// takes, into the program's namespace but not into its global scope, so that none of its names
// meets the program's, and a process that never calls the driver manager maps none of it.

#include <cstdint>

#include "hook/interposed.h"

namespace zu {

struct TracerLibrary {
  void* entryPoints[kFunctionCount];  // TraceSQLExecDirect and its kin, by Function
  void (*traceReturn)(int16_t handle, int16_t returnCode);
  void (*returnWithoutDescribing)(int16_t handle, int16_t returnCode);
  void (*describeDriver)(void* connection);
};

// Null where the library cannot be loaded, or lacks one of the functions.
const TracerLibrary* tracerLibrary();

}  // namespace zu
