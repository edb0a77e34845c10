/*
 * Runs the TLS pipe against an OpenSSL server that works beside the test and follows a script.
 * With serve() the script begins after a good handshake; tests that need a broken handshake or
 * plain text first give the raw socket callback to LoopbackServer themselves. Where both sides
 * must take turns, goOn holds the server back until the test has seen what it needs. As in the
 * plain TCP tests, provoked errors must be taken, so a failing call without an expectErrors after
 * it is also a check that nothing was posted.
 */
#include <semaphore>

#include "foundation/core/module_name.h"
#include "foundation/core/scope_exit.h"
#include "net/tls_fixture.h"

namespace zu {
namespace {

using namespace test;
using enum ZuNetStatus;
using testing::HasSubstr;

class TlsPipe : public TlsTest<ZuSSLSock> {
 protected:
  // A server that goes on with `talk` after the handshake.
  LoopbackServer serve(const std::function<void(TlsPeer&, PeerSocket&)>& talk,
                       int family = AF_INET) {
    // talk is captured by value because the argument is often a temporary that dies when serve
    // returns, while the server still needs it.
    return LoopbackServer(
        [this, talk](PeerSocket& client) {
          TlsPeer peer(identity);
          if (peer.accept(client)) talk(peer, client);
        },
        family);
  }

  // Starts at zero, so a server's acquire blocks until the test releases it, and one release lets
  // one acquire through.
  std::binary_semaphore goOn{0};
};

TEST_F(TlsPipe, CarriesDataBothWaysAndSaysFarewell) {
  // A TLS record carries at most 16384 bytes, so this takes at least seven records each way.
  const std::string data = pattern(100000);
  for (const int family : loopbackFamilies()) {
    const auto server = serve(
        [&](TlsPeer& peer, PeerSocket&) {
          peer.send(peer.receive(data.size()));
          // No more data comes; this read is there to process the client's closing alert, which
          // sets the flag checked next.
          peer.receive(1);
          EXPECT_TRUE(SSL_get_shutdown(peer.session()) & SSL_RECEIVED_SHUTDOWN);
        },
        family);
    ASSERT_EQ(open(pipe, server), Ok);
    EXPECT_EQ(SSL_version(pipe.session()), TLS1_3_VERSION);
    EXPECT_EQ(write(pipe, data), Ok);
    EXPECT_EQ(read(pipe, data.size()), data);
    EXPECT_EQ(pipe.closePipe(), Ok);
    EXPECT_EQ(write(pipe, "late"), ConnectionLost);
  }
}

TEST_F(TlsPipe, StartsOnATcpPipeThatItTakesOver) {
  const LoopbackServer server([&](PeerSocket& client) {
    TlsPeer peer(identity);
    // Takes exactly the eight plain bytes, so that the client's first handshake record is left for
    // accept.
    if (client.receive(8) == "STARTTLS" && peer.accept(client)) peer.send("secret");
    client.awaitEnd();
  });
  auto plain = std::make_unique<ZuTCPIP>();
  ASSERT_EQ(plain->openPipe(server.port(), nullptr, "localhost", nullptr), Ok);
  EXPECT_EQ(write(*plain, "STARTTLS"), Ok);
  // The connection moves to the new pipe. The old one is destroyed before the handshake, which
  // shows that it no longer closes the socket.
  ZuSSLSock secure(plain.get());
  EXPECT_FALSE(plain->isConnected());
  plain.reset();
  trust(secure, authority.certificatePem());
  // kServerName stands for the host name the pipe was opened with. Only the plain pipe was given
  // "localhost", so a match shows that the name moved along with the socket.
  ASSERT_OK(secure.setCertificateHostName(ZuSSLSock::kServerName));
  ASSERT_EQ(secure.startSSL(), Ok);
  EXPECT_EQ(read(secure, 6), "secret");
}

TEST_F(TlsPipe, ReadThatWaitsInVainInsideARecordCanBeRepeated) {
  const auto server = serve([&](TlsPeer& peer, PeerSocket& client) {
    const std::string record = peer.seal("patience");
    // Nine bytes are the five of the record header and four of its body, so the client cannot
    // decrypt anything yet.
    client.send(record.substr(0, 9));
    goOn.acquire();
    client.send(record.substr(9));
    client.awaitEnd();
  });
  EXPECT_EQ(open(pipe, server), Ok);
  pipe.setTimeout(50);
  // Neither a time-out nor a poll may lose the partial record or end the connection, or the text
  // read below would be damaged.
  EXPECT_EQ(tryRead(pipe), TimedOut);
  EXPECT_EQ(tryRead(pipe, true), NoData);
  EXPECT_TRUE(pipe.pollTimedOut());
  goOn.release();
  pipe.setTimeout(0);
  EXPECT_EQ(read(pipe, 3), "pat");
  EXPECT_EQ(pipe.peekPipe(), Ok) << "the rest of the record has left the socket";
  // These five of the eight bytes are held by the TLS layer, which the peek above has to ask as
  // well as the socket.
  EXPECT_EQ(read(pipe, 5), "ience");
  EXPECT_EQ(pipe.peekPipe(), NoData);
  pipe.reset();
}

TEST_F(TlsPipe, ServerThatFailsTheHandshakeIsDescribed) {
  const auto afterHello = [](const std::function<void(PeerSocket&)>& misbehave) {
    return [misbehave](PeerSocket& client) {
      const std::string header = client.receive(5);
      // The last two header bytes give the length of the body, high byte first: 2 and 0 mean 512.
      // Reading the whole record matters, because closing with unread data would send a reset and
      // the first case would look like the second.
      client.receive(static_cast<uint8_t>(header.at(3)) << 8 | static_cast<uint8_t>(header.at(4)));
      misbehave(client);
    };
  };
  const std::pair<std::function<void(PeerSocket&)>, const char*> cases[] = {
      {&PeerSocket::close, "[EOF observed which violates protocol]"},
      {&PeerSocket::reset, "[Underlying BIO reported an I/O error]"},
      {[](PeerSocket& client) { client.send("HTTP/1.1 400 Bad Request\r\n"); }, "[error:"},
  };
  for (const auto& [misbehave, text] : cases) {
    const LoopbackServer server(afterHello(misbehave));
    EXPECT_EQ(open(pipe, server), Error);
    EXPECT_THAT(errors.lastText(), HasSubstr(text));
    expectErrors({Message::HandshakeFailed}, "08001");
  }
  pipe.tlsOptions().handshakeTimeout = 30;
  // Nobody accepts here, but the kernel completes the connect, so it is the handshake that runs
  // into its limit.
  EXPECT_EQ(open(pipe, Listener()), Error);
  expectErrors({Message::HandshakeTimedOut}, "08001");
}

TEST_F(TlsPipe, ServerThatFailsInMidTransferGivesAnError) {
  const std::function<void(PeerSocket&)> cases[] = {
      &PeerSocket::close, &PeerSocket::reset, [](PeerSocket& client) { client.send(pattern(64)); }};
  for (const auto& misbehave : cases) {
    {
      const auto server = serve([&](TlsPeer& peer, PeerSocket& client) {
        // Waits for the client's byte, so that its open and first write are over before anything
        // breaks.
        peer.receive(1);
        misbehave(client);
      });
      ASSERT_EQ(open(pipe, server), Ok);
      EXPECT_EQ(write(pipe, "?"), Ok);
    }
    for (const bool writing : {false, true}) {
      // The write follows the failed read on the same pipe and must fail the same way, with Error
      // and not ConnectionLost.
      EXPECT_EQ(writing ? write(pipe, std::string(kFlood, 'x')) : tryRead(pipe), Error);
      EXPECT_EQ(errors.lastSqlState(), "08S01");
      // Only asks that this message is among those posted, as the way the connection broke may add
      // others.
      EXPECT_THAT(errors.take(), testing::Contains(Message::TlsTransferFailed));
    }
    EXPECT_EQ(pipe.closePipe(), Ok);
  }
}

TEST_F(TlsPipe, ServerThatStopsReadingDoesNotHoldAWritePastTheTimeOut) {
  // Holds the connection open without reading, so the client's flood fills the buffers and stalls.
  const auto server = serve([&](TlsPeer&, PeerSocket&) { goOn.acquire(); });
  EXPECT_EQ(open(pipe, server), Ok);
  pipe.setTimeout(30);
  EXPECT_EQ(write(pipe, std::string(kFlood, 'x')), Error);
  expectErrors({Message::NetworkError, Message::TlsTransferFailed}, "08S01");
  // The stalled write has ended the connection, so this one fails at once and posts nothing.
  EXPECT_EQ(write(pipe, "more"), ConnectionLost);
  goOn.release();
}

TEST_F(TlsPipe, ProtocolAndCipherListAreObeyedOrRefused) {
  for (const int protocol : {0, 1, 5}) {
    pipe.tlsOptions().protocol = static_cast<TlsProtocol>(protocol);
    EXPECT_EQ(pipe.initSSL(false), Error);
    expectErrors({Message::TlsProtocolUnavailable}, "08001");
  }
  pipe.tlsOptions() = {.cipherList = "no such cipher"};
  EXPECT_EQ(pipe.initSSL(false), Error);
  expectErrors({Message::CipherListRefused}, "08001");

  // A system may forbid TLS 1.0 altogether, but no later version is ever agreed on.
  constexpr const char* kOld = "DEFAULT:@SECLEVEL=0";
  // Both sides need security level 0, since OpenSSL 3 allows TLS 1.0 at no higher level.
  pipe.tlsOptions() = {.protocol = TlsProtocol::Tls10, .cipherList = kOld};
  const LoopbackServer server([&](PeerSocket& client) {
    TlsPeer peer(identity);
    SSL_set_cipher_list(peer.session(), kOld);
    if (peer.accept(client)) client.awaitEnd();
  });
  if (open(pipe, server) == Ok) {
    EXPECT_EQ(SSL_version(pipe.session()), TLS1_VERSION);
  } else {
    EXPECT_THAT(errors.lastText(), HasSubstr("no protocols available"));
    expectErrors({Message::HandshakeFailed}, "08001");
  }
  pipe.reset();
}

TEST_F(TlsPipe, LibrariesAreBoundByTheirConfiguredNames) {
  EXPECT_EQ(pipe.sslLibrary().ssl_new(nullptr), nullptr);
  pipe.setSSLLibName("libabsent.so");
  EXPECT_EQ(pipe.initSSL(true), Error);
  expectErrors({Message::LibraryNotLoaded, Message::TlsLibraryNotLoaded}, "08001");

  // The seed counts only for the first binding of a name, and no other test uses this one.
  const ScopedVariable seedFile("RANDFILE", folder / "seed");
  // The seed file is the one the RANDFILE variable names. It does not exist yet, so the binding
  // fails, and the same names bind once it has been written: a failure is not remembered.
  pipe.setSSLLibName("libssl.so.3");
  pipe.setCryptoLibName("libcrypto.so.3");
  pipe.cryptoLibrary().setSeed({.file = "RandFile"});
  EXPECT_EQ(pipe.initSSL(true), Error);
  expectErrors({Message::SeedFileNotFound, Message::TlsLibraryNotLoaded}, "08001");
  folder.write("seed", pattern(64));
  EXPECT_EQ(pipe.initSSL(false), Ok);
}

TEST_F(TlsPipe, ModuleNameThatIsTooLongFailsTheBinding) {
  const std::string name(129, 'a');
  // The exchange runs when the lambda is made, so the long name is in force from here. It is
  // restored before name is destroyed, as locals go in reverse order.
  const ScopeExit restore(
      [previous = std::exchange(BZUHINST, name.c_str())] { BZUHINST = previous; });
  EXPECT_EQ(pipe.initSSL(true), Error);
  expectErrors({Message::FileNameTooLong}, "08001");
}

}  // namespace
}  // namespace zu
