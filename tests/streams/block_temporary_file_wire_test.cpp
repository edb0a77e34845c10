/*
 * Drives BlkTmpFile over a loopback socket, filling it with appendFromWire and emptying it with
 * writeToWire. The fixture holds the client end of the connection and the file, while each test
 * supplies a peer that either plays a scripted exchange or merely listens. A test has to connect
 * before it touches the wire.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <thread>

#include "net/socket.h"
#include "streams/block_temporary_file.h"
#include "support/error_capture.h"
#include "support/loopback.h"
#include "support/sandbox.h"
#include "support/stream_values.h"

namespace zu {
namespace {

using namespace std::chrono_literals;

class BlockTemporaryFileOnTheWire : public testing::Test {
 protected:
  void connect(const test::Listener& server) {
    ASSERT_EQ(pipe_->openPipe(server.port(), nullptr, server.host(), nullptr), ZuNetStatus::Ok);
  }

  test::ErrorCapture errors_;
  test::TempDirectory folder_;
  // Needs folder_ to be built already, so the order of these members matters.
  test::ScopedVariable place_{"ZU_TMPDIR", folder_.path()};
  std::unique_ptr<ZuSock> pipe_{ZuSock::createSocket(ZuProtocolType::Tcp)};
  BlkTmpFile file_{1000};
};

TEST_F(BlockTemporaryFileOnTheWire, SendsBackWhatItReceivedWithItsChanges) {
  const std::string value = test::Dice(1).bytes(100'500);
  std::string expected = value;
  std::string returned;
  {
    const test::LoopbackServer server([&](test::PeerSocket& client) {
      client.send(value);
      returned = client.receive(value.size() - 20);
    });
    connect(server);
    ASSERT_OK(file_.appendFromWire(pipe_.get(), value.size(), 0, false, nullptr));
    // One call stops at kWireBudget even though all 100,500 bytes were asked for, hence the loop
    // that requests the remainder.
    EXPECT_EQ(file_.size(), BlkTmpFile::kWireBudget);
    while (file_.size() < value.size()) {
      ASSERT_OK(file_.appendFromWire(pipe_.get(), value.size() - file_.size(), 0, false, nullptr));
    }
    EXPECT_EQ(file_.position(), value.size());

    void* window = nullptr;
    uint32_t available = 0;
    ASSERT_OK(file_.tmpPointer(5555, &window, &available, true));
    *static_cast<char*>(window) = ++expected[5555];
    // The last two patches straddle multiples of 1000: 98,998 to 99,002 and 99,998 to 100,002.
    for (const uint32_t offset : {6553, 98'998, 99'998}) {
      ASSERT_OK(file_.write(offset, "patch", 5));
      expected.replace(offset, 5, "patch");
    }
    // The two sends meet at 10 + 100,100 = 100,110 and end at 100,490, which leaves out ten bytes
    // at either end.
    ASSERT_OK(file_.writeToWire(10, pipe_.get(), 100'100, 0));
    ASSERT_OK(file_.writeToWire(100'110, pipe_.get(), 380, 0));
  }
  EXPECT_TRUE(returned == expected.substr(10, value.size() - 20));
}

TEST_F(BlockTemporaryFileOnTheWire, WaitsThroughTimeOuts) {
  const test::LoopbackServer server([](test::PeerSocket& client) {
    client.send("ab");
    std::this_thread::sleep_for(50ms);
    client.send("cd");
  });
  connect(server);
  pipe_->setTimeout(1);
  // The count is a minimum: three bytes are asked for, but the second send brings two, and the
  // surplus one is kept.
  ASSERT_OK(file_.appendFromWire(pipe_.get(), 3, 0, false, nullptr));
  EXPECT_EQ(file_.size(), 4U);
}

TEST_F(BlockTemporaryFileOnTheWire, SilenceIsAFailureOnlyWithNowhereToReportIt) {
  const test::Listener server;
  connect(server);
  bool noData = false;
  EXPECT_OK(file_.appendFromWire(pipe_.get(), 0, 0, true, nullptr));
  EXPECT_OK(file_.appendFromWire(pipe_.get(), 1, 0, true, &noData));
  EXPECT_TRUE(noData);
  // The peer stays silent, so the last argument decides: with a flag the call succeeds and sets
  // it, with null it fails.
  EXPECT_FAILS(file_.appendFromWire(pipe_.get(), 1, 0, true, nullptr));
}

TEST_F(BlockTemporaryFileOnTheWire, LostConnectionFailsAndKeepsWhatArrived) {
  const test::LoopbackServer server([](test::PeerSocket& client) { client.send("abc"); });
  connect(server);
  EXPECT_FAILS(file_.appendFromWire(pipe_.get(), 4, 0, false, nullptr));
  EXPECT_EQ(file_.size(), 3U);
  EXPECT_EQ(errors_.lastSqlState(), "08S01");
  EXPECT_FAILS(file_.writeToWire(0, pipe_.get(), 3, 0));
}

TEST_F(BlockTemporaryFileOnTheWire, RangeBeyondTheEndIsNotSentAtAll) {
  const test::Listener server;
  connect(server);
  ASSERT_OK(file_.append("abc", 3));
  EXPECT_FAILS(file_.writeToWire(1, pipe_.get(), 3, 0));
  EXPECT_THAT(errors_.numbers(), testing::ElementsAre(Message::NoPeer));
  EXPECT_THAT(errors_.lastText(), testing::EndsWith(" writeToWire underflow"));
  ASSERT_OK(file_.writeToWire(0, pipe_.get(), 1, 0));
  // Had any of the refused range gone out, the peer would read "b" first.
  EXPECT_EQ(server.accept().receive(1), "a");
}

}  // namespace
}  // namespace zu
