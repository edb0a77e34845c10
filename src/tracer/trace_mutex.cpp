#include "tracer/trace_mutex.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace zu {
namespace {

// Enough to outlast a holder that only copies a block. One that writes to a file is slept through.
constexpr int kLooksBeforeNap = 500;
constexpr std::chrono::microseconds kFirstNap{1};
constexpr std::chrono::microseconds kLongestNap{500};

}  // namespace

void TraceMutex::waitAndEnter() {
  if (holder_ == pthread_self()) {
    ++reentries_;
    return;
  }
  for (auto nap = kFirstNap;; nap = std::min(2 * nap, kLongestNap)) {
    for (int look = 0; look < kLooksBeforeNap; ++look) {
      if (holder_.load(std::memory_order_relaxed) == kNobody && tryEnter()) return;
    }
    std::this_thread::sleep_for(nap);
  }
}

}  // namespace zu
