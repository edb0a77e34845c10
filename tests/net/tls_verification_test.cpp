/*
 * Checks which certificates the TLS pipe accepts, which error it posts for each refusal, and how
 * it treats key files, passwords and the program's own OpenSSL errors. Most tests make identities,
 * set the validation level, stores or expected host name, and let reaches() perform a handshake
 * and a greeting. Settings stay on the one pipe from case to case, so each round sets what it
 * depends on. Errors must be taken after each refusal, or they would turn up in the next
 * comparison.
 */
#include <openssl/err.h>

#include "net/tls_fixture.h"
#include "support/faults.h"

namespace zu {
namespace {

using namespace test;
using namespace std::string_literals;
using enum ZuNetStatus;
using testing::HasSubstr;

class TlsVerification : public TlsTest<ZuSSLSock> {
 protected:
  // Reads the last text first, because expectErrors takes the errors away. The specific reason is
  // posted before the general handshake failure.
  void expectRefusal(const Identity& server, Message reason) {
    EXPECT_FALSE(reaches(server));
    EXPECT_THAT(errors.lastText(), HasSubstr("certificate verify failed]"));
    expectErrors({reason, Message::HandshakeFailed}, "08001");
  }
};

TEST_F(TlsVerification, FaultInTheChainIsRefusedWithItsOwnMessage) {
  const Identity stranger({.commonName = "stranger", .authority = true});
  const Identity notAnAuthority({.commonName = "leaf"}, &authority);
  // The leaf is put in the store too, so that a chain through it can be built. Without it the last
  // case would fail for an unknown issuer and not for one that is no authority.
  trust(pipe, authority.certificatePem() + notAnAuthority.certificatePem());
  const std::pair<Identity, Message> cases[] = {
      {Identity({}, &stranger), Message::IssuerNotTrusted},
      {Identity({}), Message::CertificateSelfSigned},
      {Identity({.daysLeft = -1}, &authority), Message::CertificateExpired},
      {Identity({}, &notAnAuthority), Message::IssuerNotAnAuthority},
  };
  for (const auto& [server, reason] : cases) {
    // No fault in this list concerns key usage, so the forgiving level must refuse all of them
    // with the same messages. Only the level without validation lets them in.
    for (const Validation validation : {Validation::Verify, Validation::ForgiveKeyUsage}) {
      pipe.tlsOptions().validation = validation;
      expectRefusal(server, reason);
    }
    pipe.tlsOptions().validation = Validation::None;
    EXPECT_TRUE(reaches(server));
  }
}

TEST_F(TlsVerification, SecondLevelForgivesAnAuthorityThatMayNotSignAndNothingElse) {
  // Makes an authority by its constraints whose key usage allows signing revocation lists but not
  // certificates.
  const auto mute = [](const char* name, const Identity* issuer = nullptr, Profile profile = {}) {
    profile.commonName = name;
    profile.authority = true;
    profile.keyUsage = "cRLSign";
    return Identity(profile, issuer);
  };
  const Identity trustedMute = mute("trusted mute");
  const Identity middleMute = mute("middle mute", &authority);
  const Identity strangeMute = mute("strange mute");
  const Identity clientsMute =
      mute("clients' mute", &authority, {.extendedKeyUsage = "clientAuth"});
  const Identity muteLeaf({.commonName = "mute leaf", .keyUsage = "cRLSign"}, &authority);
  // An authority by its constraints, but the key may serve no server: the fault is its own.
  const Identity muteServer(
      {.commonName = "mute server", .authority = true, .keyUsage = "nonRepudiation"}, &authority);
  trust(pipe, authority.certificatePem() + trustedMute.certificatePem());
  // Each row has an issuer or server whose key usage is wrong. Rows that end in None have no other
  // fault: for the second, the chain runs from server through the middle to the trusted authority,
  // and only the middle's right to sign is missing. The others add a second fault, such as an
  // unknown root or an expired date, and that one is expected as the reason.
  const struct {
    Identity server;
    const Identity* sentIssuer;
    Message reason;  // for a refusal at the second level; None: accepted
  } cases[] = {
      {Identity({}, &trustedMute), nullptr, Message::None},
      {Identity({}, &middleMute), &middleMute, Message::None},
      {Identity({}, &strangeMute), &strangeMute, Message::RootNotTrusted},
      {Identity({.daysLeft = -1}, &trustedMute), nullptr, Message::CertificateExpired},
      {Identity({}, &clientsMute), &clientsMute, Message::CertificatePurposeWrong},
      {Identity({}, &muteLeaf), &muteLeaf, Message::IssuerNotAnAuthority},
      {muteServer, nullptr, Message::CertificatePurposeWrong},
  };
  for (const auto& one : cases) {
    // The pointer difference is the index of the row, which a failure then prints.
    SCOPED_TRACE(&one - cases);
    const auto sendIssuer = [&](TlsPeer& peer) {
      // Sent along with the server's certificate so that the client can build the chain. Rows
      // without it need no help, as the issuer is already in the trust store.
      if (one.sentIssuer) SSL_add1_chain_cert(peer.session(), one.sentIssuer->certificate());
    };
    pipe.tlsOptions().validation = Validation::Verify;
    EXPECT_FALSE(reaches(one.server, sendIssuer));
    // The strict level refuses all rows; its reasons are dropped so that only those of the second
    // level are compared.
    errors.take();
    pipe.tlsOptions().validation = Validation::ForgiveKeyUsage;
    EXPECT_EQ(reaches(one.server, sendIssuer), one.reason == Message::None);
    if (one.reason != Message::None) expectErrors({one.reason, Message::HandshakeFailed}, "08001");
  }
}

TEST_F(TlsVerification, OnlyTheKeyUsageErrorCanBeForgiven) {
  // Pairs of a verification error and the message number it must give; 24 and 33 share one
  // message.
  const std::pair<int, int> messages[] = {{2, 7534},  {23, 7555}, {24, 7528},
                                          {28, 7560}, {29, 7561}, {31, 7563},
                                          {32, 7564}, {33, 7528}, {50, 7565}};
  for (const auto& [x509Error, number] : messages) {
    Message message{};
    pipe.tlsOptions().validation = Validation::Verify;
    EXPECT_FALSE(pipe.process_error_code(x509Error, &message));
    EXPECT_EQ(toNumber(message), number);
    pipe.tlsOptions().validation = Validation::ForgiveKeyUsage;
    // 32 is the only code whose answer differs between the two levels.
    EXPECT_EQ(pipe.process_error_code(x509Error, &message), x509Error == 32);
  }
}

TEST_F(TlsVerification, HostNameMustEqualADnsNameOrACommonName) {
  // An empty expectation accepts any name. Case is ignored, any DNS name may match, and the common
  // name counts even when DNS names are present. The name has to be equal as a whole: for
  // "db.example", neither a longer name, a shorter one nor "*.example" will do.
  const std::tuple<const char*, Profile, bool> cases[] = {
      {"", {}, true},
      {"DB.example", {.dnsNames = {"other", "db.EXAMPLE"}}, true},
      {"db", {.commonName = "db", .dnsNames = {"other"}}, true},
      {ZuSSLSock::kServerName, {.dnsNames = {"localhost"}}, true},
      {ZuSSLSock::kServerName, {.commonName = ZuSSLSock::kServerName}, false},
      {"db.example", {.dnsNames = {"db.example.org", "db", "*.example"}}, false},
      {"db", {.commonName = "db\0.evil"s, .dnsNames = {"db\0.evil"s, "db\0"s}}, false},
  };
  for (const auto& [expected, profile, matches] : cases) {
    ASSERT_OK(pipe.setCertificateHostName(expected));
    EXPECT_EQ(reaches(Identity(profile, &authority)), matches) << expected;
    // Stands alone, without HandshakeFailed: the chain was accepted and only the name was refused.
    if (!matches) expectErrors({Message::HostNameMismatch}, "28000");
  }
}

TEST_F(TlsVerification, ServerWithoutACertificateIsRefused) {
  // Suites of this kind authenticate nobody, so the server sends no certificate and there is no
  // chain to verify. The pipe has to refuse by itself.
  constexpr const char* kAnonymous = "aNULL:@SECLEVEL=0";
  pipe.tlsOptions().cipherList = kAnonymous;
  EXPECT_FALSE(reaches(identity, [&](TlsPeer& peer) {
    // TLS 1.3 has no anonymous suites, so the version is capped at 1.2 to let one be agreed on.
    SSL_set_max_proto_version(peer.session(), TLS1_2_VERSION);
    SSL_set_cipher_list(peer.session(), kAnonymous);
  }));
  expectErrors({Message::CertificateRefused}, "08001");
}

TEST_F(TlsVerification, TrustStoreTrustsItsAuthoritiesAndNothingElse) {
  trust(pipe, authority.trustStorePkcs12("secret"), "secret");
  EXPECT_TRUE(reaches(identity));
  // Here the authority is in the store as the owner of a key, not as an accompanying certificate,
  // and so it is not trusted.
  trust(pipe, authority.keyStorePkcs12("secret"), "secret");
  expectRefusal(identity, Message::IssuerNotTrusted);

  // Setting the store succeeds even with a wrong password; the error comes when the pipe is
  // opened.
  trust(pipe, authority.trustStorePkcs12("secret"), "wrong");
  EXPECT_FALSE(reaches(identity));
  expectErrors({Message::TrustStoreUnusable}, "28000");
  ASSERT_OK(pipe.setTrustStore(nullptr, nullptr));
  // This error is posted even with posting switched off.
  pipe.setErrorPosting(false);
  EXPECT_FALSE(reaches(identity));
  expectErrors({Message::TrustStoreUnusable}, "28000");
  // Without validation no trust store is needed, so the missing one does no harm.
  pipe.tlsOptions().validation = Validation::None;
  EXPECT_TRUE(reaches(identity));
}

TEST_F(TlsVerification, ClientCertificateComesFromAnyKindOfKeyStore) {
  const Identity client({.commonName = "client"}, &authority);
  // The store password opens a PKCS#12 file and the key password an encrypted PEM key; the DER key
  // has none. The unusable ones have, in order, another key password, a key that does not belong
  // to the certificate, another store password, and no key at all.
  const std::pair<std::string, bool> cases[] = {
      {client.certificatePem() + client.keyPem("for key"), true},
      {client.certificateDer() + client.keyDer(), true},
      {client.keyStorePkcs12("for store"), true},
      {client.certificatePem() + client.keyPem("another"), false},
      {client.certificatePem() + identity.keyPem(), false},
      {client.keyStorePkcs12("another"), false},
      {client.trustStorePkcs12("for store"), false},
  };
  for (const auto& [store, usable] : cases) {
    ASSERT_OK(pipe.setKeyStore(folder.write("keys", store).c_str(), "for store", "for key"));
    // The server insists on a client certificate, so being answered proves that the pipe presented
    // one.
    EXPECT_EQ(reaches(identity, [&](TlsPeer& peer) { peer.demandCertificateFrom(authority); }),
              usable);
    if (!usable) expectErrors({Message::KeyStoreUnusable}, "28000");
  }
}

TEST_F(TlsVerification, PemFilesAreReadWithTheirPassword) {
  const std::string path =
      folder.write("pem", identity.certificatePem() + identity.keyPem("secret"));
  // Binds the libraries, which the two loaders below work with.
  ASSERT_EQ(pipe.initSSL(true), Ok);
  const Owned<X509, X509_free> certificate(pipe.load_cert(path.c_str(), nullptr));
  const Owned<EVP_PKEY, EVP_PKEY_free> key(pipe.load_key(path.c_str(), "secret"));
  ASSERT_TRUE(certificate && key);
  EXPECT_EQ(X509_check_private_key(certificate.get(), key.get()), 1);
  // OpenSSL alone would ask for a missing password on the terminal. Here the answer is null, and
  // no error is posted.
  EXPECT_EQ(pipe.load_key(path.c_str(), nullptr), nullptr);
}

TEST_F(TlsVerification, PasswordsAreWipedOnRelease) {
  const ReleasedMemory released;
  {
    ZuSSLSock holder;
    EXPECT_OK(holder.setTrustStore("a plain path", "hush: trust"));
    EXPECT_OK(holder.setKeyStore("", "hush: old store", "hush: old key"));
    // Replaces the first key store, so the old passwords are released while the holder still
    // lives, and the new ones when it goes.
    EXPECT_OK(holder.setKeyStore("", "hush: store", "hush: key"));
  }
  // The path is no secret and must be found; otherwise the check for passwords would pass even if
  // nothing had been recorded.
  EXPECT_TRUE(released.contains("a plain path"));
  EXPECT_FALSE(released.contains("hush"));
}

TEST_F(TlsVerification, ProgramsOwnOpenSslErrorsSurviveAndGainNone) {
  // Made before the queue is cleared, so that nothing from its making can mix with the errors
  // raised below.
  const Identity selfSigned({});
  ERR_clear_error();
  ERR_raise(ERR_LIB_SYS, ENOENT);
  // The statement that follows must stay directly below this one, as it takes its own line number
  // less one for the line of this error. The detail becomes "100% mine", whose percent sign would
  // be garbled if the text were put back as a format string.
  ERR_raise_data(ERR_LIB_USER, 42, "100%s", "% mine");
  const int line = __LINE__ - 1;
  const unsigned long first = ERR_peek_error();
  // One connection that succeeds and one that fails, since both paths use the same error queue.
  EXPECT_TRUE(reaches(identity));
  expectRefusal(selfSigned, Message::CertificateSelfSigned);

  // Errors come out oldest first, so both must still be there in their order, the second with its
  // file, line and detail.
  EXPECT_EQ(ERR_get_error(), first);
  const char* file = nullptr;
  const char* detail = nullptr;
  int foundLine = 0;
  EXPECT_EQ(ERR_get_error_all(&file, &foundLine, nullptr, &detail, nullptr),
            ERR_PACK(ERR_LIB_USER, 0, 42));
  EXPECT_STREQ(file, __FILE__);
  EXPECT_EQ(foundLine, line);
  EXPECT_STREQ(detail, "100% mine");
  // The queue is now empty, so the pipe has added none of its own, not even for the refusal.
  EXPECT_EQ(ERR_get_error(), 0u);
}

}  // namespace
}  // namespace zu
