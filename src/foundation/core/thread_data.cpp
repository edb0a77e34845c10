#include "foundation/core/thread_data.h"

#include <pthread.h>
#include <unistd.h>

#include "foundation/core/critical_section.h"
#include "foundation/core/task_data.h"

namespace zu {
namespace {

constinit ZuCriticalSection ThreadInfoLock;

// What a thread remembers of itself, to spare a system call and a walk of the list.
struct Self {
  uint32_t id = 0;
  ZuThreadInfo* lastRecord = nullptr;  // may since have been released, and taken by another thread
};

constinit thread_local Self self;

}  // namespace

// The list of all records. It changes only under ThreadInfoLock.
class ThreadList {
 public:
  static ZuThreadInfo* find(uint32_t id) {
    return findIf([id](const ZuThreadInfo& record) { return belongsTo(record, id); });
  }

  static ZuThreadInfo* own() {
    const Self me = self;
    return me.lastRecord && belongsTo(*me.lastRecord, me.id) ? me.lastRecord : nullptr;
  }

  static bool enrol() {
    const LockGuard guard(ThreadInfoLock);
    ZuThreadInfo* record = own();
    if (record) {
      ++record->useCount_;
      return true;
    }
    // A live record with our id was left behind by a thread that ended without releasing it.
    record = find(bosGetThreadID());
    if (!record) record = findIf([](const ZuThreadInfo& other) { return other.useCount_ == 0; });
    if (!record) record = append();
    if (!record) return false;
    record->slots_ = {};
    record->threadId_ = self.id;
    record->useCount_ = 1;
    self.lastRecord = record;
    return true;
  }

  // The one thread that lives on in a child process keeps its record, under its new id.
  static void adoptAfterFork() {
    ZuThreadInfo* survivor = own();
    self.id = 0;
    for (ZuThreadInfo* record = first(); record; record = record->next_) {
      if (record != survivor) record->useCount_ = 0;
    }
    if (survivor) survivor->threadId_ = bosGetThreadID();
    ThreadInfoLock.leave();
  }

 private:
  static std::atomic_ref<void*> head() {
    return std::atomic_ref(*rpxGetPerTaskDataAddress(PerTaskData::ThreadList));
  }

  static ZuThreadInfo* first() { return static_cast<ZuThreadInfo*>(head().load()); }

  // The count is read first: a record gets its new id before it comes alive.
  static bool belongsTo(const ZuThreadInfo& record, uint32_t id) {
    return record.useCount_ != 0 && record.threadId_ == id;
  }

  template <typename Predicate>
  static ZuThreadInfo* findIf(Predicate wanted) {
    ZuThreadInfo* record = first();
    while (record && !wanted(*record)) record = record->next_;
    return record;
  }

  static ZuThreadInfo* append() {
    auto* record = new ZuThreadInfo;
    if (ZuThreadInfo* last = findIf([](const ZuThreadInfo& other) { return !other.next_; })) {
      last->next_ = record;
    } else {
      head() = record;
    }
    return record;
  }
};

namespace {

// Early, because handlers that are registered first take their locks last, and other locks of the
// library are held while a thread registers.
__attribute__((constructor(101))) void watchForks() {
  pthread_atfork([] { ThreadInfoLock.enter(); }, [] { ThreadInfoLock.leave(); },
                 ThreadList::adoptAfterFork);
}

}  // namespace

void ZuThreadInfo::lockedDecrementCount() {
  const LockGuard guard(ThreadInfoLock);
  if (useCount_ > 0) --useCount_;
}

uint32_t bosGetThreadID() {
  if (self.id == 0) self.id = static_cast<uint32_t>(gettid());
  return self.id;
}

bool rpxPerThreadInit() { return ThreadList::enrol(); }

void rpxPerThreadTerm() {
  if (ZuThreadInfo* record = ThreadList::own()) record->lockedDecrementCount();
}

void** rpxGetPerThreadDataAddress(PerThreadData slot) {
  ZuThreadInfo* record = ThreadList::own();
  return record ? &record->slot(slot) : nullptr;
}

void* rpxGetPerThreadData(PerThreadData slot) {
  void** address = rpxGetPerThreadDataAddress(slot);
  return address ? *address : nullptr;
}

void rpxSetPerThreadData(PerThreadData slot, void* value) {
  if (void** address = rpxGetPerThreadDataAddress(slot)) *address = value;
}

ZuThreadInfo* findThreadInfo() { return ThreadList::own(); }

ZuThreadInfo* findThreadInfo(uint32_t threadId) { return ThreadList::find(threadId); }

}  // namespace zu
