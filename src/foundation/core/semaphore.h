#pragma once

#include <semaphore.h>

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"

namespace zu {

// A process-shared POSIX semaphore that starts at 1.
class ZU_API ZuPosixSemaphore : public ZuObject {
 public:
  ZuPosixSemaphore();
  ZuPosixSemaphore(const ZuPosixSemaphore&) = delete;
  ZuPosixSemaphore& operator=(const ZuPosixSemaphore&) = delete;
  ~ZuPosixSemaphore() override;

  void wait();
  void post();

 private:
  sem_t semaphore_;
};

// What the holder of a lazily created semaphore contains while it holds none.
enum class HolderState : uintptr_t { NeverCreated = 0, BeingCreated = 1, Destroyed = 2 };

// A semaphore used as a mutex.
class ZU_API ZuSemaphore : public ZuObject {
 public:
  // A semaphore that follows a destroyed one marks its holder Destroyed when it goes itself.
  explicit ZuSemaphore(ZuSemaphore** holder = nullptr,
                       HolderState previous = HolderState::NeverCreated);
  ~ZuSemaphore() override;

  void enter() { semaphore_.wait(); }
  void leave() { semaphore_.post(); }

 private:
  ZuPosixSemaphore semaphore_;
  ZuSemaphore** holder_;
};

// Enters the holder's semaphore, which is created on first use; deleting it marks the holder
// Destroyed. Without the memory for one, the caller goes on unprotected.
ZU_API void zuSemaphoreEnter(ZuSemaphore** holder);
ZU_API void zuSemaphoreExit(ZuSemaphore** holder);

}  // namespace zu
