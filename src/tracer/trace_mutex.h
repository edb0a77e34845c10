#pragma once

#include <pthread.h>

#include <atomic>

namespace zu {

// A lock for work that takes well under a microsecond. Those who wait for it look again by
// themselves, for waking them would cost its holder several times as much as the work.
//
// Its holder may enter it again. Only a signal handler that has interrupted the holder does so, and
// it must leave alone what the lock guards.
class TraceMutex {
 public:
  void enter() {
    if (!tryEnter()) waitAndEnter();
  }

  void leave() {
    if (isReentered()) {
      --reentries_;
    } else {
      holder_.store(kNobody, std::memory_order_release);
    }
  }

  // For the holder to ask.
  bool isReentered() const { return reentries_ != 0; }

 private:
  static constexpr pthread_t kNobody = 0;

  bool tryEnter() {
    pthread_t expected = kNobody;
    return holder_.compare_exchange_strong(expected, pthread_self());
  }

  void waitAndEnter();

  std::atomic<pthread_t> holder_ = kNobody;
  std::atomic<int> reentries_ = 0;
};

}  // namespace zu
