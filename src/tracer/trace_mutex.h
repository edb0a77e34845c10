#pragma once

#include <pthread.h>

#include <atomic>

namespace zu {

// A lock for work that takes well under a microsecond. Those who wait for it look again by
// themselves, for waking them would cost its holder several times as much as the work.
class TraceMutex {
 public:
  void enter() {
    if (!tryEnter()) waitAndEnter();
  }
  void leave() { holder_.store(kNobody, std::memory_order_release); }

  bool isHeldByCaller() const { return holder_ == pthread_self(); }

 private:
  static constexpr pthread_t kNobody = 0;

  bool tryEnter() {
    pthread_t expected = kNobody;
    return holder_.compare_exchange_strong(expected, pthread_self());
  }

  void waitAndEnter();

  std::atomic<pthread_t> holder_ = kNobody;
};

}  // namespace zu
