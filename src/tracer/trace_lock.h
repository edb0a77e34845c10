#pragma once

#include <cerrno>

#include "tracer/muted_errors.h"
#include "tracer/trace_mutex.h"

namespace zu {

// Guards the trace's writer, and the calls into other libraries whose locks a fork must not find
// held. It is taken before a writer's own lock.
extern TraceMutex mutex_writebuf;

// Holds the trace mutex until the scope ends. What is done meanwhile leaves no mark in errno or on
// the thread's error list. A cancellation would keep the mutex for ever, so what is done under it
// at a point where a thread may be cancelled defers that (DeferredCancellation).
class [[nodiscard]] TraceLock {
 public:
  TraceLock() { mutex_writebuf.enter(); }

  ~TraceLock() {
    mutex_writebuf.leave();
    *errnoAt_ = errno_;
  }

  // False in a signal handler that has interrupted this thread's own work on the trace.
  explicit operator bool() const { return !mutex_writebuf.isReentered(); }

 private:
  MutedErrors muted_;
  int* const errnoAt_ = &errno;  // the thread's, looked up once
  int errno_ = *errnoAt_;
};

}  // namespace zu
