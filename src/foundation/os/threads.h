#pragma once

// Thread services for drivers. The library itself starts no threads.

#include <pthread.h>

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

using ThreadRoutine = void* (*)(void* argument);

ZU_API void bosYieldThread(uint32_t unused);

// Not supported: fails, and posts nothing.
ZU_API ZuStatus bosCreateThread(ThreadRoutine start, uint32_t stackSize, void* argument,
                                uint32_t flags, uint32_t* id);

// Starts a joinable thread. The result is 0 or an errno value.
ZU_API int UtlThreadCreate(ThreadRoutine start, void* argument, pthread_t* id);
[[noreturn]] ZU_API void UtlThreadExit(void* value);
ZU_API pthread_t UtlThreadGetId();

// Turns the result of creating a thread into a status, and posts the error for a failure.
ZU_API ZuStatus UtlThreadCreateFail(int32_t result);

}  // namespace zu
