#pragma once

// The process-wide slots in which the library and the drivers keep their global state. They are
// not locked: the users of a slot serialise their own access.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

inline constexpr size_t kPerTaskSlots = 18;

// The slots without a name are free for drivers.
enum class PerTaskData {
  LibraryInitCount = 1,
  PageCache = 4,
  KeepTaskData = 9,   // set by a driver that wants rpxPerTaskTerm to do nothing
  IniFileCache = 12,  // a ZuObject
  ThreadList = 13,
};

extern ZU_API void* RPX_PER_TASK_GLOBALS[kPerTaskSlots];

// Both true: there is nothing to set up.
ZU_API bool rpxPerTaskInit();
ZU_API bool rpxIsTaskInit();

// Destroys the cache of initialisation files.
ZU_API void rpxPerTaskTerm();

ZU_API void* rpxGetPerTaskData(PerTaskData slot);
ZU_API void** rpxGetPerTaskDataAddress(PerTaskData slot);
ZU_API void rpxSetPerTaskData(PerTaskData slot, void* value);
ZU_API void rpxSetPerTaskData(PerTaskData slot, const void* value);

// Counts one initialisation, or one termination, of the library. The result is the number of the
// other initialisations, so the first to come and the last to go both see 0.
ZU_API uint16_t countDBLibInits(bool increment);

}  // namespace zu
