/*
 * Drives the plain TCP pipe against real loopback sockets and checks both the status each call
 * returns and the errors it posts. A test opens the pipe to a listener and then plays the server
 * by hand on the accepted socket, all in one thread, because the kernel completes a loopback
 * connect from the listen queue before accept runs. The base class checks at the end that no
 * descriptor is still open and no error is left, so a test that provokes an error must take it
 * with expectErrors.
 */
#include "net/tcp_pipe.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <memory>

#include "net/pipe_fixture.h"

namespace zu {
namespace {

using namespace test;
using enum ZuNetStatus;

class TcpPipe : public PipeTest {
 protected:
  // Needs an open pipe, since it asks the socket of the current connection. Value must be the type
  // the kernel fills in for the option: int for flags and sizes, linger for SO_LINGER.
  template <typename Value = int>
  Value option(int name, int level = SOL_SOCKET) {
    Value value{};
    socklen_t size = sizeof value;
    EXPECT_EQ(getsockopt(pipe.connection()->socket, level, name, &value, &size), 0);
    return value;
  }

  Listener server;
  ZuTCPIP pipe;
};

TEST_F(TcpPipe, TalksOverEitherFamily) {
  for (const int family : loopbackFamilies()) {
    const Listener listener(family);
    const std::unique_ptr<ZuSock> made(ZuSock::createSocket(ZuProtocolType::Tcp));
    auto& tcp = dynamic_cast<ZuTCPIP&>(*made);
    ASSERT_EQ(open(tcp, listener), Ok);
    const PeerSocket client = listener.accept();
    EXPECT_EQ(write(tcp, ""), Ok);
    EXPECT_EQ(write(tcp, "ping"), Ok);
    client.send(client.receive(4));
    EXPECT_EQ(read(tcp, 4), "ping");

    // The larger IPv6 structure holds either family, and the port lies at the same offset in both,
    // so sin6_port is right for IPv4 too.
    sockaddr_in6 ours{};
    socklen_t size = sizeof ours;
    getpeername(client.get(), reinterpret_cast<sockaddr*>(&ours), &size);
    EXPECT_EQ(tcp.localEndpoint().port, ntohs(ours.sin6_port));
    EXPECT_EQ(tcp.getSocketFamily(), family);
    // Starts filled so that the IPv4 round shows a refusal that empties the buffer instead of
    // leaving old text in it.
    char address[64] = "stale";
    EXPECT_EQ(succeeded(tcp.getLocalTextIPv6Address(address, sizeof address)), family == AF_INET6);
    EXPECT_STREQ(address, family == AF_INET6 ? "::1" : "");
    EXPECT_EQ(tcp.closePipe(), Ok);
    EXPECT_EQ(tcp.getSocketFamily(), ZuTCPIP::kNoFamily);
  }
  EXPECT_EQ(ZuSock::createSocket(ZuProtocolType{1}), nullptr);
}

TEST_F(TcpPipe, HostAndPortComeInSeveralForms) {
  const std::string digits = std::to_string(server.port());
  const std::u16string portSpec = std::u16string(digits.begin(), digits.end()) + u"@host";
  // Port 0 lets the digits before the '@' decide, leading blanks of a host are skipped, and a
  // blank narrow host gives way to the wide one.
  EXPECT_EQ(pipe.openPipe(0, u" \t127.0.0.1", " ", portSpec.c_str()), Ok);
  // Here both are given twice: the narrow host wins over the wide one, and the port number over
  // the text.
  EXPECT_EQ(pipe.openPipe(server.port(), u"ignored", "\tlocalhost", u"1"), Ok);
  // 65536 is one more than a port can be. The error is posted, yet the open goes on with the
  // numeric port and succeeds.
  EXPECT_EQ(pipe.openPipe(server.port(), nullptr, "127.0.0.1", u"65536@"), Ok);
  expectErrors({Message::NumberOutOfRange}, "HY000");

  EXPECT_EQ(pipe.openPipe(0, nullptr, "127.0.0.1", nullptr), Error);
  EXPECT_EQ(pipe.openPipe(server.port(), u"  ", nullptr, nullptr), Error);
  expectErrors({Message::NoHostOrPort, Message::NoHostOrPort}, "08001");
  EXPECT_EQ(pipe.openPipe(freePort(), nullptr, "127.0.0.1", nullptr), Error);
  expectErrors({Message::ConnectFailed}, "08001");
  EXPECT_EQ(tryRead(pipe), ConnectionLost);
  expectErrors({Message::ConnectionLost}, "08S01");
}

TEST_F(TcpPipe, OptionsReachTheSocket) {
  ASSERT_EQ(open(pipe, server), Ok);
  EXPECT_TRUE(fcntl(pipe.connection()->socket, F_GETFD) & FD_CLOEXEC);
  EXPECT_TRUE(option(TCP_NODELAY, IPPROTO_TCP));
  EXPECT_FALSE(option(SO_KEEPALIVE));
  EXPECT_TRUE(option<linger>(SO_LINGER).l_onoff);
  EXPECT_EQ(option<linger>(SO_LINGER).l_linger, 0);

  // One byte more than the usual size is the smallest minimum that the usual buffer does not meet.
  const int usual = option(SO_RCVBUF);
  pipe.tcpOptions() = {.readLimit = 3,
                       .keepAlive = 1,
                       .lingerMode = LingerMode::ThreeSeconds,
                       .receiveBufferMinimum = usual + 1u};
  // A listener of its own, because the first connection still waits unaccepted in the queue of the
  // other and accept would return that one.
  const Listener second;
  ASSERT_EQ(open(pipe, second), Ok);
  EXPECT_TRUE(option(SO_KEEPALIVE));
  EXPECT_EQ(option<linger>(SO_LINGER).l_linger, 3);
  EXPECT_GT(option(SO_RCVBUF), usual);
  second.accept().send("abcdef");
  uint8_t buffer[8];
  uint32_t got = 0;
  // Six bytes are sent and there is room for eight, but the read limit of 3 ends the read at
  // three.
  EXPECT_EQ(pipe.readPipe(buffer, sizeof buffer, &got, false), Ok);
  EXPECT_EQ(got, 3u);
}

TEST_F(TcpPipe, TimeOutBoundsAConnectThatIsNotAnswered) {
  // With a backlog of 0 the first connection fills the queue, and the kernel leaves the next one
  // unanswered.
  const Listener full(AF_INET, 0);
  ZuTCPIP first;
  ASSERT_EQ(open(first, full), Ok);
  pipe.setTimeout(50);
  EXPECT_EQ(open(pipe, full), TimedOut);
  expectErrors({Message::ConnectTimedOut}, "HYT00");
}

TEST_F(TcpPipe, OnlyTheLastByteOfAnOutOfBandWriteIsUrgent) {
  ASSERT_EQ(open(pipe, server), Ok);
  const PeerSocket client = server.accept();
  EXPECT_EQ(write(pipe, "stop!", true), Ok);
  EXPECT_EQ(client.receive(4), "stop");
  // The urgent byte is kept out of the normal stream, so it is waited for with POLLPRI and fetched
  // with MSG_OOB.
  pollfd urgent = {.fd = client.get(), .events = POLLPRI};
  ASSERT_EQ(poll(&urgent, 1, 5000), 1);
  char byte = 0;
  EXPECT_EQ(recv(client.get(), &byte, 1, MSG_OOB), 1);
  EXPECT_EQ(byte, '!');
}

TEST_F(TcpPipe, PollingAndPeekingTellWhetherDataWaits) {
  ZuTCPIP other;
  ASSERT_EQ(open(other, server), Ok);
  const PeerSocket silent = server.accept();
  ASSERT_EQ(open(pipe, server), Ok);
  const PeerSocket client = server.accept();
  const auto peekBoth = [&](uint32_t seconds) {
    std::pair<ZuNetStatus, ZuNetStatus> status;
    ZuTCPIP::peekTwoPipes(&other, &status.first, &pipe, &status.second, seconds);
    return status;
  };
  EXPECT_EQ(tryRead(pipe, true), NoData);
  EXPECT_EQ(pipe.peekPipe(), NoData);
  EXPECT_EQ(peekBoth(0), std::pair(NoData, NoData));

  client.send("x");
  // Peeking takes nothing: the same byte is seen here and by peekPipe, until the polling read
  // consumes it. That is why the last peek finds NoData on this pipe.
  EXPECT_EQ(peekBoth(10), std::pair(NoData, Ok));
  EXPECT_EQ(pipe.peekPipe(), Ok);
  EXPECT_EQ(tryRead(pipe, true), Ok);
  other.reset();
  EXPECT_EQ(peekBoth(10), std::pair(ConnectionLost, NoData));
}

TEST_F(TcpPipe, ServerThatHasGoneIsALostConnection) {
  for (const auto leave : {&PeerSocket::close, &PeerSocket::reset}) {
    for (const bool writing : {false, true}) {
      ASSERT_EQ(open(pipe, server), Ok);
      (server.accept().*leave)();
      const auto transfer = [&] {
        // The write must exceed what the socket buffers hold, as a short one could succeed locally
        // before the loss is noticed.
        return writing ? write(pipe, std::string(kFlood, 'x')) : tryRead(pipe);
      };
      EXPECT_EQ(transfer(), ConnectionLost);
      EXPECT_FALSE(pipe.isConnected());
      expectErrors({Message::ConnectionLost}, "08S01");

      // With posting off the status is unchanged but no error may appear; one that did would spoil
      // the next round's expectErrors or the base class check.
      pipe.setErrorPosting(false);
      EXPECT_EQ(transfer(), ConnectionLost);
      pipe.setErrorPosting(true);
      EXPECT_EQ(pipe.closePipe(), Ok);
    }
  }
}

TEST_F(TcpPipe, WriteThatStallsHalfwayEndsTheConnection) {
  ASSERT_EQ(open(pipe, server), Ok);
  pipe.setTimeout(30);
  // Nobody reads, so part of the data is sent and the rest is stuck. The result is Error and a
  // closed pipe, unlike a connect that times out, which gives TimedOut.
  EXPECT_EQ(write(pipe, std::string(kFlood, 'x')), Error);
  expectErrors({Message::NetworkTimedOut}, "08S01");
  EXPECT_FALSE(pipe.isConnected());
}

}  // namespace
}  // namespace zu
