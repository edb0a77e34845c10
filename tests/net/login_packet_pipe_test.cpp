#include "net/login_packet_pipe.h"

#include "net/tls_fixture.h"
#include "support/faults.h"

namespace zu {
namespace {

using namespace test;
using namespace std::string_literals;
using enum ZuNetStatus;

std::string packet(std::string_view payload) {
  const size_t length = payload.size() + 8;
  return "\x12\x01"s + static_cast<char>(length >> 8) + static_cast<char>(length) + "\0\0\0\0"s +
         std::string(payload);
}

// The payload; empty when the connection has ended.
std::string receivePacket(const PeerSocket& client) {
  const std::string header = client.receive(8);
  if (header.size() < 8) return {};
  std::string payload =
      client.receive((static_cast<uint8_t>(header[2]) << 8 | static_cast<uint8_t>(header[3])) - 8);
  EXPECT_EQ(header, packet(payload).substr(0, 8));
  return payload;
}

// Answers in small packets, which cut through the records, with empty ones between them.
bool shakeHandsInPackets(TlsPeer& peer, const PeerSocket& client) {
  BIO* in = BIO_new(BIO_s_mem());
  BIO* out = BIO_new(BIO_s_mem());
  SSL_set_bio(peer.session(), in, out);
  for (int result = 0; result != 1;) {
    const std::string payload = receivePacket(client);
    if (payload.empty()) return false;
    BIO_write(in, payload.data(), static_cast<int>(payload.size()));
    result = SSL_accept(peer.session());
    const std::string flight = drain(out);
    std::string packets;
    for (size_t at = 0; at < flight.size(); at += 92) {
      packets += packet("") + packet(flight.substr(at, 92));
    }
    client.send(packets);
  }
  return SSL_set_fd(peer.session(), client.get()) == 1;
}

class LoginPacketPipe : public TlsTest<ZuSSLSS> {
 protected:
  void serveLogin(PeerSocket& client) const {
    TlsPeer peer(identity);
    if (demandsCertificate) peer.demandCertificateFrom(authority);
    if (client.receive(8) == "prelogin" && client.send("go") && shakeHandsInPackets(peer, client)) {
      peer.send(peer.receive(5));
    }
    client.awaitEnd();
  }

  static ZuStatus logIn(ZuSSLSS& client, const Listener& server, const char* host) {
    return successIf(client.openPipe(server.port(), nullptr, host, nullptr) == Ok &&
                     write(client, "prelogin") == Ok && read(client, 2) == "go" &&
                     client.openSSL() == Ok && write(client, "login") == Ok &&
                     read(client, 5) == "login");
  }

  bool demandsCertificate = false;
};

TEST_F(LoginPacketPipe, HandshakeInPacketsIsFollowedByPlainTls) {
  // With so many names, OpenSSL hands the client's flight over in pieces that begin anywhere.
  const Identity client({.dnsNames = std::vector(300, pattern(40))}, &authority);
  const std::string keys = folder.write("keys", client.certificatePem() + client.keyPem());
  ASSERT_OK(pipe.setKeyStore(keys.c_str(), nullptr, nullptr));
  demandsCertificate = true;
  for (const int family : loopbackFamilies()) {
    const LoopbackServer server([&](PeerSocket& socket) { serveLogin(socket); }, family);
    EXPECT_OK(logIn(pipe, server, server.host()));
    EXPECT_EQ(SSL_version(pipe.session()), TLS1_2_VERSION);
    EXPECT_EQ(tryRead(pipe, true), NoData);
    pipe.reset();
  }
}

TEST_F(LoginPacketPipe, NothingIsSentToAServerWithTheWrongName) {
  ASSERT_OK(pipe.setCertificateHostName(ZuSSLSock::kServerName));
  const LoopbackServer server([&](PeerSocket& socket) { serveLogin(socket); });
  EXPECT_FAILS(logIn(pipe, server, "127.0.0.1"));
  expectErrors({Message::HostNameMismatch}, "28000");
  EXPECT_EQ(write(pipe, "password"), ConnectionLost);
  pipe.reset();
}

TEST_F(LoginPacketPipe, ClosingAfterTheServerHasGoneIsSilent) {
  {
    const LoopbackServer server([&](PeerSocket& client) {
      TlsPeer peer(identity);
      shakeHandsInPackets(peer, client);
      peer.receive(1);
      client.reset();
    });
    ASSERT_EQ(open(pipe, server), Ok);
    ASSERT_EQ(pipe.openSSL(), Ok);
    EXPECT_EQ(write(pipe, "?"), Ok);
  }
  EXPECT_EQ(pipe.closePipe(), Ok);
}

TEST_F(LoginPacketPipe, ServerThatFailsAfterTheHandshakeGivesAnError) {
  const std::function<void(PeerSocket&)> cases[] = {
      &PeerSocket::close, &PeerSocket::reset, [](PeerSocket& client) { client.send(pattern(64)); }};
  for (const auto& misbehave : cases) {
    for (const bool writing : {false, true}) {
      {
        const LoopbackServer server([&](PeerSocket& client) {
          TlsPeer peer(identity);
          if (shakeHandsInPackets(peer, client) && peer.receive(1) == "?") misbehave(client);
        });
        ASSERT_EQ(open(pipe, server), Ok);
        ASSERT_EQ(pipe.openSSL(), Ok);
        EXPECT_EQ(write(pipe, "?"), Ok);
      }
      EXPECT_EQ(writing ? write(pipe, std::string(kFlood, 'x')) : tryRead(pipe), Error);
      EXPECT_EQ(errors.lastSqlState(), "08S01");
      EXPECT_THAT(errors.take(), testing::Contains(Message::TlsTransferFailed));
      EXPECT_EQ(pipe.closePipe(), Ok);
    }
  }
}

TEST_F(LoginPacketPipe, BrokenPacketsFailTheHandshakeInTime) {
  const std::pair<std::string, Message> cases[] = {
      {"\x12\x01\x00\x07\0\0\0\0"s, Message::HandshakeFailed},
      {packet(pattern(64)), Message::HandshakeFailed},
      {"\x12\x01\x00"s, Message::HandshakeTimedOut},
      {packet("\x16\x03\x03\x01\x00").substr(0, 10), Message::HandshakeTimedOut},
  };
  pipe.tlsOptions().handshakeTimeout = 30;
  const Listener server;
  for (const auto& [answer, message] : cases) {
    ASSERT_EQ(open(pipe, server), Ok);
    const PeerSocket client = server.accept();
    client.send(answer);
    EXPECT_EQ(pipe.openSSL(), Error);
    expectErrors({message}, "08001");
  }
}

TEST_F(LoginPacketPipe, RecordsShareAPacketOnlyAsFarAsItHasRoom) {
  const auto record = [](char type, size_t size) { return type + pattern(size - 1); };
  const std::string change = record(20, 6);
  const std::string finished = record(22, 45);
  const std::string bulky = record(20, 5000);
  const std::string huge = record(22, 70000);
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{change, finished, finished}, packet(change + finished) + packet(finished)},
      {{change + finished}, packet(change + finished)},
      {{bulky, bulky, bulky}, packet(bulky + bulky) + packet(bulky)},
      {{change, huge}, packet(change + huge.substr(0, 65521)) + packet(huge.substr(65521))},
  };
  for (const auto& [writes, wire] : cases) {
    const LoopbackServer server([&expected = wire](PeerSocket& client) {
      EXPECT_EQ(client.receive(expected.size()), expected);
    });
    ASSERT_EQ(open(pipe, server), Ok);
    LoginPackets packets;
    for (const std::string& bytes : writes) {
      EXPECT_EQ(packets.write(pipe, {bytesOf(bytes), bytes.size()}), Ok);
    }
    EXPECT_EQ(packets.flush(pipe), Ok);
  }
}

TEST_F(LoginPacketPipe, LoginSurvivesEveryFailingAllocation) {
  const std::string trustStore = folder / "trust";
  forEachFailingAllocation([&] {
    const LoopbackServer server([&](PeerSocket& socket) { serveLogin(socket); });
    const std::unique_ptr<ZuSock> made(ZuSock::createSocket(ZuProtocolType::TlsInLoginPackets));
    if (!made) return ZuStatus::Failure;
    auto& client = dynamic_cast<ZuSSLSS&>(*made);
    ZU_TRY(client.setTrustStore(trustStore.c_str(), nullptr));
    ZU_TRY(client.setCertificateHostName(ZuSSLSock::kServerName));
    return logIn(client, server, "localhost");
  });
}

}  // namespace
}  // namespace zu
