#pragma once

#include <pthread.h>

#include "foundation/core/export.h"
#include "foundation/core/object.h"

namespace zu {

enum class Locking { On = 0, Off = 1 };
enum class MutexKind { Recursive = 0, Ordinary = 1 };

// A mutex that can be built without locking, so that one class serves both objects that stay on
// one thread and objects that are shared.
//
// A process-wide one is declared constinit, and so works before any initialiser has run. It also
// works after its destructor, for the threads that are still running while the process exits: the
// system's mutex holds no resource, so it is never destroyed.
class ZU_API ZuCriticalSection : public ZuObject {
 public:
  constexpr explicit ZuCriticalSection(Locking locking = Locking::On,
                                       MutexKind kind = MutexKind::Ordinary)
      : mutex_(kind == MutexKind::Recursive ? pthread_mutex_t PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP
                                            : pthread_mutex_t PTHREAD_MUTEX_INITIALIZER),
        locking_(locking) {}
  ZuCriticalSection(const ZuCriticalSection&) = delete;
  ZuCriticalSection& operator=(const ZuCriticalSection&) = delete;

  void enter() {
    if (locking_ == Locking::On) pthread_mutex_lock(&mutex_);
  }
  void leave() {
    if (locking_ == Locking::On) pthread_mutex_unlock(&mutex_);
  }

 private:
  pthread_mutex_t mutex_;
  Locking locking_;
};

// Holds a lock, which is anything with enter() and leave(), until the scope ends.
template <typename Lock>
class [[nodiscard]] LockGuard {
 public:
  explicit LockGuard(Lock& lock) : lock_(lock) { lock_.enter(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
  ~LockGuard() { lock_.leave(); }

 private:
  Lock& lock_;
};

// Offered to drivers; the allocation functions do not need it.
extern ZU_API ZuCriticalSection RAM_LOCK;

// Does nothing: the process-wide locks always lock.
ZU_API void zuDisableStaticCriticalSections();

}  // namespace zu
