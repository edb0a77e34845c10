/*
 * Provides a lock that is built on first use in a plain pointer. The pointer holds either a
 * HolderState marker or a real semaphore, and entering swaps the marker atomically for
 * BeingCreated, so one thread builds while the others yield and look again. Leaving never creates
 * anything.
 */
#include "foundation/core/semaphore.h"

#include <sched.h>

#include <atomic>

#include "foundation/core/flags.h"
#include "foundation/core/retry.h"

namespace zu {
namespace {

ZuSemaphore* marker(HolderState state) { return reinterpret_cast<ZuSemaphore*>(toNumber(state)); }

// Null is NeverCreated, so one comparison rules out null and the other markers alike.
bool isSemaphore(const ZuSemaphore* content) {
  return reinterpret_cast<uintptr_t>(content) > toNumber(HolderState::Destroyed);
}

// Null when there is no memory for it.
ZuSemaphore* semaphoreOf(ZuSemaphore** holder) {
  const std::atomic_ref shared(*holder);
  for (;;) {
    ZuSemaphore* content = shared.load();
    if (isSemaphore(content)) return content;
    if (content != marker(HolderState::BeingCreated) &&
        shared.compare_exchange_strong(content, marker(HolderState::BeingCreated))) {
      // Built as a successor in any case, so that no holder is ever left dangling.
      auto* created = new ZuSemaphore(holder, HolderState::Destroyed);
      // A null from a failed allocation is stored too; it equals NeverCreated, so a later entry
      // tries again.
      shared.store(created);
      return created;
    }
    sched_yield();
  }
}

}  // namespace

ZuPosixSemaphore::ZuPosixSemaphore() { sem_init(&semaphore_, /*pshared=*/1, /*value=*/1); }

ZuPosixSemaphore::~ZuPosixSemaphore() { sem_destroy(&semaphore_); }

void ZuPosixSemaphore::wait() {
  retryInterrupted([this] { return sem_wait(&semaphore_); });
}

void ZuPosixSemaphore::post() { sem_post(&semaphore_); }

ZuSemaphore::ZuSemaphore(ZuSemaphore** holder, HolderState previous)
    : holder_(previous == HolderState::Destroyed ? holder : nullptr) {}

ZuSemaphore::~ZuSemaphore() {
  // The holder is marked before semaphore_ is destroyed, because members go after this body has
  // run.
  if (holder_) std::atomic_ref(*holder_).store(marker(HolderState::Destroyed));
}

void zuSemaphoreEnter(ZuSemaphore** holder) {
  if (ZuSemaphore* semaphore = semaphoreOf(holder)) semaphore->enter();
}

void zuSemaphoreExit(ZuSemaphore** holder) {
  ZuSemaphore* content = std::atomic_ref(*holder).load();
  if (isSemaphore(content)) content->leave();
}

}  // namespace zu
