// Runs only natively: under qemu-i386 a thread can come back from a signal with the thread-local
// storage of another.

#include "net/pipe_fixture.h"
#include "net/tcp_pipe.h"
#include "support/signal_storm.h"

namespace zu {
namespace {

using namespace test;
using namespace std::chrono_literals;
using enum ZuNetStatus;
using Signals = PipeTest;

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
