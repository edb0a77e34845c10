// Runs only natively: under qemu-i386 a thread can come back from a signal with the thread-local
// storage of another.

#include <poll.h>
#include <sys/stat.h>

#include <atomic>

#include "fixture.h"
#include "foundation/core/semaphore.h"
#include "support/signal_storm.h"

namespace zu {
namespace {

using namespace std::chrono_literals;
using Interruption = InFolder;

// The other end of a pipe comes a while after this end has begun to wait for it, and it takes
// what this end writes slowly. It gives up when the test ends.
class SlowPeer {
 public:
  SlowPeer(const char* pipe, size_t expected)
      : thread_([=, this](const std::stop_token& stop) { run(pipe, expected, stop); }) {}

  void letWrite() { writing_ = true; }
  size_t received() {
    thread_.join();
    return received_;
  }

 private:
  void run(const char* pipe, size_t expected, const std::stop_token& stop) {
    std::this_thread::sleep_for(50ms);
    const FileDescriptor file(open(pipe, O_RDWR | O_CLOEXEC));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(write(file.get(), "abc", 3), 3);
    while (!writing_ && !stop.stop_requested()) std::this_thread::sleep_for(1ms);
    while (received_ < expected && !stop.stop_requested()) {
      pollfd readable = {.fd = file.get(), .events = POLLIN};
      char chunk[4096];
      if (poll(&readable, 1, 10) != 1) continue;
      const ssize_t got = read(file.get(), chunk, sizeof chunk);
      if (got > 0) received_ += static_cast<size_t>(got);
      std::this_thread::sleep_for(100us);
    }
  }

  std::atomic<bool> writing_ = false;
  size_t received_ = 0;
  std::jthread thread_;
};

TEST_F(Interruption, NeitherFailsNorCutsAnOpenOrATransfer) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const std::string data(1 << 20, 'x');
  SlowPeer peer("pipe", data.size());
  const SignalStorm storm;

  FileDescriptor reading;
  ASSERT_OK(reading.open("pipe"));
  char bytes[8];
  size_t count = 0;
  ASSERT_OK(bosFileRead(reading.get(), kCurrentPosition, bytes, sizeof bytes, &count));
  EXPECT_EQ(std::string_view(bytes, count), "abc");

  FileDescriptor writing;
  ASSERT_OK(writing.open("pipe", OpenFlag::ReadWrite));
  peer.letWrite();
  ASSERT_OK(bosFileWrite(writing.get(), kCurrentPosition, data.data(), data.size()));
  EXPECT_EQ(peer.received(), data.size());
}

TEST(SemaphoreInterruption, LetsNobodyInBeforeTheHolderLeaves) {
  ZuSemaphore semaphore;
  std::atomic<bool> entered = false;
  semaphore.enter();
  std::jthread waiter([&] {
    const SignalStorm storm;
    semaphore.enter();
    entered = true;
    semaphore.leave();
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(entered);
  semaphore.leave();
  waiter.join();
  EXPECT_TRUE(entered);
}

}  // namespace
}  // namespace zu
