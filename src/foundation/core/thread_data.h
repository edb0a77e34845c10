#pragma once

// Per-thread slots. A thread has them from its first rpxPerThreadInit until the matching last
// rpxPerThreadTerm; outside that time they read as null and ignore what is stored.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/object.h"

namespace zu {

inline constexpr size_t kPerThreadSlots = 8;

// The slots without a name are free for drivers.
enum class PerThreadData { ErrorList = 0 };

// One thread's slots. Records are reused but never freed, so a pointer to one never dangles and
// the list of them is read without a lock.
class ZU_API ZuThreadInfo : public ZuObject {
 public:
  void*& slot(PerThreadData which) { return slots_[toNumber(which)]; }

  // Releases one registration of the record's thread.
  void lockedDecrementCount();

 private:
  friend class ThreadList;

  std::atomic<ZuThreadInfo*> next_ = nullptr;
  std::atomic<uint32_t> threadId_ = 0;
  std::atomic<uint32_t> useCount_ = 0;  // 0: free for the next thread that registers
  std::array<void*, kPerThreadSlots> slots_{};
};

// The kernel's id of the calling thread.
ZU_API uint32_t bosGetThreadID();

// Registers the calling thread once more. False when there is no memory for its record.
ZU_API bool rpxPerThreadInit();
ZU_API void rpxPerThreadTerm();

ZU_API void* rpxGetPerThreadData(PerThreadData slot);
ZU_API void** rpxGetPerThreadDataAddress(PerThreadData slot);
ZU_API void rpxSetPerThreadData(PerThreadData slot, void* value);

// The record of the calling thread, or of the given one; null unless it is registered.
ZU_API ZuThreadInfo* findThreadInfo();
ZU_API ZuThreadInfo* findThreadInfo(uint32_t threadId);

}  // namespace zu
