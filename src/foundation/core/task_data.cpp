/*
 * Keeps global state in one array of untyped pointers, which the accessors reach by slot number.
 * Termination deletes the object in one slot, while the initialisation count lives in another as a
 * number stored in the pointer itself.
 */
#include "foundation/core/task_data.h"

#include <utility>

#include "foundation/core/critical_section.h"
#include "foundation/core/flags.h"
#include "foundation/core/object.h"

namespace zu {
namespace {

constinit ZuCriticalSection DBLibInitsLock;

void*& taskSlot(PerTaskData slot) { return RPX_PER_TASK_GLOBALS[toNumber(slot)]; }

}  // namespace

constinit void* RPX_PER_TASK_GLOBALS[kPerTaskSlots] = {};

bool rpxPerTaskInit() { return true; }

bool rpxIsTaskInit() { return true; }

void rpxPerTaskTerm() {
  if (taskSlot(PerTaskData::KeepTaskData)) return;
  // The slot is emptied before the delete, so a second call deletes null, which does nothing.
  delete static_cast<ZuObject*>(std::exchange(taskSlot(PerTaskData::IniFileCache), nullptr));
}

void* rpxGetPerTaskData(PerTaskData slot) { return taskSlot(slot); }

void** rpxGetPerTaskDataAddress(PerTaskData slot) { return &taskSlot(slot); }

void rpxSetPerTaskData(PerTaskData slot, void* value) { taskSlot(slot) = value; }

void rpxSetPerTaskData(PerTaskData slot, const void* value) {
  taskSlot(slot) = const_cast<void*>(value);
}

uint16_t countDBLibInits(bool increment) {
  const LockGuard guard(DBLibInitsLock);
  void*& slot = taskSlot(PerTaskData::LibraryInitCount);
  auto count = reinterpret_cast<uintptr_t>(slot);
  // Both branches leave out the caller: going from 2 to 3 gives 2, and going from 3 to 2 gives 2.
  const uintptr_t others = increment ? count++ : --count;
  slot = reinterpret_cast<void*>(count);
  return static_cast<uint16_t>(others);
}

}  // namespace zu
