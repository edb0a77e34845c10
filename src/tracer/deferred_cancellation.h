#pragma once

#include <pthread.h>

namespace zu {

// Keeps a cancellation of the thread waiting until the scope ends. The tracer's system calls are
// points at which a thread can be cancelled, and one that ended there would keep the trace's locks
// for ever; the rest of its work has none, and so costs nothing of the kind.
class [[nodiscard]] DeferredCancellation {
 public:
  DeferredCancellation() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state_); }
  DeferredCancellation(const DeferredCancellation&) = delete;
  ~DeferredCancellation() { pthread_setcancelstate(state_, nullptr); }

 private:
  int state_ = PTHREAD_CANCEL_ENABLE;
};

}  // namespace zu
