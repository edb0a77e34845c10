#pragma once

#include <functional>

#include "net/pipe_fixture.h"
#include "net/tls_peer.h"
#include "net/tls_pipe.h"

namespace zu::test {

// A pipe that trusts an authority, and a server's certificate from that authority.
template <typename Pipe>
class TlsTest : public PipeTest {
 protected:
  TlsTest() { trust(pipe, authority.certificatePem()); }

  void trust(ZuSSLSock& client, std::string_view store, const char* password = nullptr) {
    EXPECT_OK(client.setTrustStore(folder.write("trust", store).c_str(), password));
  }

  // Whether the pipe opens to a server with this identity, and is then answered.
  bool reaches(const Identity& server, const std::function<void(TlsPeer&)>& prepare = {}) {
    const LoopbackServer listener([&](PeerSocket& client) {
      TlsPeer peer(server);
      if (prepare) prepare(peer);
      if (peer.accept(client)) peer.send("hello");
      client.awaitEnd();
    });
    const bool opened =
        pipe.openPipe(listener.port(), u"localhost", nullptr, nullptr) == ZuNetStatus::Ok;
    EXPECT_EQ(pipe.isConnected(), opened);
    const bool answered = opened && read(pipe, 5) == "hello";
    EXPECT_EQ(pipe.closePipe(), ZuNetStatus::Ok);
    return answered;
  }

  const Identity authority{{.commonName = "authority", .authority = true}};
  const Identity identity{{.dnsNames = {"localhost"}}, &authority};
  TempDirectory folder;
  Pipe pipe;
};

}  // namespace zu::test
