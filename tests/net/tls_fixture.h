#pragma once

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

  const Identity authority{{.commonName = "authority", .authority = true}};
  const Identity identity{{.dnsNames = {"localhost"}}, &authority};
  TempDirectory folder;
  Pipe pipe;
};

}  // namespace zu::test
