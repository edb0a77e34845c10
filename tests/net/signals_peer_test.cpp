// Runs only natively: under qemu-i386 a thread can come back from a signal with the thread-local
// storage of another.

#include "net/pipe_fixture.h"
#include "net/tcp_pipe.h"

namespace zu {
namespace {

using namespace test;
using namespace std::chrono_literals;
using enum ZuNetStatus;
using Signals = PipeTest;

// Interrupts the system calls of the thread that made it.
class SignalStorm {
 public:
  SignalStorm() {
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigaction(SIGUSR1, &action, nullptr);
    thread_ = std::jthread([victim = pthread_self()](const std::stop_token& stop) {
      for (; !stop.stop_requested(); std::this_thread::sleep_for(200us)) {
        pthread_kill(victim, SIGUSR1);
      }
    });
  }

 private:
  std::jthread thread_;
};

TEST_F(Signals, NeitherCutATransferShortNorProlongAWait) {
  ZuTCPIP pipe;
  std::string data = pattern(65521);
  while (data.size() < kFlood / 2) data += data;
  for (const uint32_t timeout : {0, 20000}) {
    const LoopbackServer checker([&](PeerSocket& client) {
      client.send(client.receive(data.size()) == data ? "y" : "n");
      client.awaitEnd();
    });
    const SignalStorm storm;
    pipe.setTimeout(timeout);
    ASSERT_EQ(open(pipe, checker), Ok);
    EXPECT_EQ(write(pipe, data), Ok);
    EXPECT_EQ(read(pipe, 1), "y");
    pipe.setTimeout(30);
    EXPECT_EQ(tryRead(pipe), TimedOut);
    pipe.reset();
  }
}

}  // namespace
}  // namespace zu
