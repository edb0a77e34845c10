// The pipe's verdict on a server's chain, set against that of OpenSSL's own command.

#include "net/tls_fixture.h"
#include "support/process.h"

namespace zu {
namespace {

using namespace test;

class ChainVerdict : public TlsTest<ZuSSLSock> {
 protected:
  bool opensslAccepts(const Identity& server, const std::string& trustStore) {
    const std::string certificate = folder.write("server", server.certificatePem());
    const Outcome outcome = run({{"openssl", "verify", "-CAfile", trustStore, certificate}});
    EXPECT_LT(outcome.exitCode, 128) << outcome.output;
    return outcome.exitCode == 0;
  }
};

TEST_F(ChainVerdict, PipeThatVerifiesAcceptsOnlyWhatTheOpensslCommandAccepts) {
  const Identity stranger({.commonName = "stranger", .authority = true});
  const Identity notAnAuthority({.commonName = "leaf"}, &authority);
  const Identity mayNotSign({.commonName = "mute", .authority = true, .keyUsage = "cRLSign"});
  const Identity trustedItself({.commonName = "trusted itself"});
  const std::string trustStore =
      folder.write("trust", authority.certificatePem() + notAnAuthority.certificatePem() +
                                mayNotSign.certificatePem() + trustedItself.certificatePem());
  ASSERT_OK(pipe.setTrustStore(trustStore.c_str(), nullptr));
  const std::pair<Identity, bool> cases[] = {
      {identity, true},
      {trustedItself, true},
      {Identity({}, &stranger), false},
      {Identity({}), false},
      {Identity({.daysLeft = -1}, &authority), false},
      {Identity({}, &notAnAuthority), false},
      {Identity({}, &mayNotSign), false},
  };
  for (const auto& [server, accepted] : cases) {
    EXPECT_EQ(opensslAccepts(server, trustStore), accepted);
    EXPECT_EQ(reaches(server), accepted);
    errors.take();
  }
}

}  // namespace
}  // namespace zu
