// Against a realm of MIT Kerberos: its KDC, its tools, and its acceptor.

#include <gmock/gmock.h>
#include <gssapi/gssapi.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "security/kerberos/credential_cache.h"
#include "security/security_services.h"
#include "support/bytes.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/loopback.h"
#include "support/process.h"

namespace zu {
namespace {

using test::Bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The principal that SetUp adds to the realm. ZU.TEST is the default realm, so the name works
// without it too.
constexpr const char* kService = "db/server.zu.test@ZU.TEST";
constexpr uint32_t kRoom = 4096;

// The server's side of an exchange. It finds its key through the environment.
class Acceptor {
 public:
  ~Acceptor() { gss_delete_sec_context(&minor_, &context_, GSS_C_NO_BUFFER); }

  // Gives the token for the client, if there is one.
  Bytes accept(Bytes token) {
    // input borrows the bytes of token, which the parameter by value keeps alive and writable
    // during the call.
    gss_buffer_desc input{token.size(), token.data()};
    gss_name_t client = GSS_C_NO_NAME;
    EXPECT_EQ(gss_accept_sec_context(&minor_, &context_, GSS_C_NO_CREDENTIAL, &input,
                                     GSS_C_NO_CHANNEL_BINDINGS, &client, nullptr, &output_, nullptr,
                                     nullptr, nullptr),
              GSS_S_COMPLETE);
    // The answer has to be taken before gss_display_name writes to output_ as well.
    Bytes answer = takeOutput();
    gss_display_name(&minor_, client, &output_, nullptr);
    gss_release_name(&minor_, &client);
    const Bytes name = takeOutput();
    EXPECT_EQ(std::string(name.begin(), name.end()), "alice@ZU.TEST");
    return answer;
  }

  Bytes wrap(Bytes message, bool confidential = false) {
    gss_buffer_desc input{message.size(), message.data()};
    gss_wrap(&minor_, context_, confidential, GSS_C_QOP_DEFAULT, &input, nullptr, &output_);
    return takeOutput();
  }

  Bytes unwrap(Bytes token, bool expectConfidential) {
    gss_buffer_desc input{token.size(), token.data()};
    int confidential = 0;
    EXPECT_EQ(gss_unwrap(&minor_, context_, &input, &output_, &confidential, nullptr),
              GSS_S_COMPLETE);
    EXPECT_EQ(confidential != 0, expectConfidential);
    return takeOutput();
  }

 private:
  // Copies the buffer and then frees it, which leaves output_ empty for the next call.
  Bytes takeOutput() {
    const auto* start = static_cast<const uint8_t*>(output_.value);
    Bytes bytes(start, start + output_.length);
    gss_release_buffer(&minor_, &output_);
    return bytes;
  }

  OM_uint32 minor_ = 0;
  gss_ctx_id_t context_ = GSS_C_NO_CONTEXT;
  gss_buffer_desc output_ = GSS_C_EMPTY_BUFFER;
};

// The user alice has logged in.
class KerberosRealm : public ::testing::Test {
 protected:
  // The order is fixed: the settings first, since the tools read them, then the database, then the
  // KDC that opens it, and last kinit, which needs an answer from the KDC.
  void SetUp() override {
    const std::string address = "127.0.0.1:" + std::to_string(test::freePort());
    const std::string settings[] = {"[libdefaults]",
                                    "default_realm = ZU.TEST",
                                    "dns_lookup_kdc = false",
                                    "dns_canonicalize_hostname = false",
                                    "[realms]",
                                    "ZU.TEST = {",
                                    "kdc = " + address,
                                    "kdc_listen = " + address,
                                    "kdc_tcp_listen = " + address,
                                    "database_name = " + home_ / "database",
                                    "key_stash_file = " + home_ / "stash",
                                    "}",
                                    "[logging]",
                                    "default = STDERR"};
    std::string text;
    for (const std::string& line : settings) text += line + '\n';
    home_.write("krb5.conf", text);

    // -s stores the master key in key_stash_file, so the KDC can start without asking for it.
    succeed({"/usr/sbin/kdb5_util", "create", "-s", "-P", "master"});
    // This tool works on the database itself, with no admin server. ktadd writes the key of the
    // service to the file in KRB5_KTNAME, where the acceptor looks for it.
    succeed({"/usr/sbin/kadmin.local"},
            "addprinc -pw wonderland alice\naddprinc -randkey db/server.zu.test\nktadd "
            "db/server.zu.test\n");
    kdc_.emplace(test::Command{{"/usr/sbin/krb5kdc", "-n"}, {}, ""});
    // -n keeps the KDC in the foreground, and its log goes to standard error, where this word
    // shows that it is ready. After 1000 waits of 10 ms, about 10 seconds, the loop gives up and
    // leaves it to kinit to fail.
    for (int i = 0; i < 1000 && kdc_->outputSoFar().find("commencing") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    succeed({"kinit", "alice"}, "wonderland\n");
  }

  static void succeed(const std::vector<std::string>& arguments, const std::string& input = "") {
    const test::Outcome outcome = test::run({arguments, {}, input});
    // ASSERT_EQ leaves succeed but not its caller, so SetUp carries on after a failure; GoogleTest
    // then skips the body of the test.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  }

  ZuStatus start(const char* service, const char16_t* library = nullptr) {
    client_.reset(ZuSecurityServices::createSecurityService(library, {}));
    return client_ ? client_->setServicePrincipalName(service) : ZuStatus::Failure;
  }

  // Both leave their result in token_.
  ZuStatus step(const Bytes& in = {}, uint32_t room = kRoom) {
    Bytes out(room);
    uint32_t length = 0;
    ZU_TRY(client_->getSecurityToken(in.data(), in.size(), out.data(), room, &length, &goOn_));
    // A failed call returns before this, so token_ keeps the result of the last success.
    token_.assign(out.data(), out.data() + length);
    return ZuStatus::Success;
  }

  ZuStatus finish(const Bytes& in, uint32_t room = kRoom) {
    Bytes out(room);
    uint32_t length = 0;
    ZU_TRY(client_->hiveFinalHandShake(in.data(), in.size(), out.data(), room, &length));
    token_.assign(out.data(), out.data() + length);
    return ZuStatus::Success;
  }

  // Members are destroyed in reverse order, so kdc_ goes before the variables are restored and
  // before the directory with its database is removed.
  test::TempDirectory home_;
  test::ScopedVariable settings_{"KRB5_CONFIG", home_ / "krb5.conf"};
  test::ScopedVariable kdcSettings_{"KRB5_KDC_PROFILE", home_ / "krb5.conf"};
  test::ScopedVariable cache_{"KRB5CCNAME", home_ / "cache"};
  test::ScopedVariable keys_{"KRB5_KTNAME", home_ / "keys"};
  test::ScopedVariable replays_{"KRB5RCACHEDIR", home_.path()};
  std::optional<test::Process> kdc_;
  test::ErrorCapture errors_;
  Acceptor server_;
  std::unique_ptr<ZuSecurityServices> client_;
  Bytes token_;
  bool goOn_ = true;
};

TEST_F(KerberosRealm, ServerAcceptsTheTokenAndGetsTheStrongestLayerItOffers) {
  ASSERT_OK(start("replaced/name"));
  // The second name has to replace the first: the KDC knows no service replaced/name, and the step
  // below would fail with it.
  ASSERT_OK(client_->setServicePrincipalName(u"db/server.zu.test"));
  ASSERT_OK(step());
  EXPECT_FALSE(goOn_);
  server_.accept(token_);

  // The first byte of an offer is a set of bits: 1 for no protection, 2 for integrity, 4 for
  // encryption. The highest one offered is chosen, so 3, which is 1 + 2, gives 2. The other three
  // bytes come back unchanged.
  const struct {
    uint8_t offer, choice;
    bool confidential;
  } cases[] = {{7, 4, true}, {3, 2, false}, {1, 1, false}};
  for (const auto& [offer, choice, confidential] : cases) {
    ASSERT_OK(finish(server_.wrap({offer, 1, 2, 3}, confidential)));
    EXPECT_THAT(server_.unwrap(token_, confidential), ElementsAre(choice, 1, 2, 3));
  }
}

TEST_F(KerberosRealm, RefusedNameTypeIsDroppedAndTheExchangeGoesOnUntilComplete) {
  // This library turns down a target name that has a type, so the service has to try again without
  // one, and without posting an error.
  ASSERT_OK(start(kService, ZU_DEMANDING_GSS));
  ASSERT_OK(step());
  // The library also asks for mutual authentication, so the client has to wait for the server's
  // answer, which it takes in without a further token.
  EXPECT_TRUE(goOn_);
  ASSERT_OK(step(server_.accept(token_)));
  EXPECT_FALSE(goOn_);
  EXPECT_TRUE(token_.empty());
  EXPECT_THAT(errors_.take(), ElementsAre());
}

TEST_F(KerberosRealm, BadOffersAndSmallBuffersAreRefused) {
  ASSERT_OK(start(kService));
  ASSERT_OK(step());
  server_.accept(token_);

  // An offer has four bytes, so one of three is defective.
  EXPECT_FAILS(finish(server_.wrap({7, 0, 0})));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::GssDefectiveToken));
  Bytes forged = server_.wrap({1, 0, 0, 0});
  forged.back() ^= 1;
  EXPECT_FAILS(finish(forged));
  EXPECT_EQ(errors_.take().at(0), Message::GssBadSignature);

  const Bytes offer = server_.wrap({1, 0, 0, 0});
  // The answer is four bytes wrapped in the same way and thus as long as the offer, so this room
  // is one byte too small.
  EXPECT_FAILS(finish(offer, offer.size() - 1));
  ASSERT_OK(start(kService));
  // The first token carries a whole ticket and needs more than 100 bytes.
  EXPECT_FAILS(step({}, 100));
  EXPECT_EQ(errors_.take(), std::vector(2, Message::SecurityTokenTooLong));
}

TEST_F(KerberosRealm, UnknownServiceAndMissingTicketAreExplained) {
  ASSERT_OK(start("db/elsewhere.zu.test"));
  EXPECT_FAILS(step());
  EXPECT_THAT(errors_.lastText(), HasSubstr("does not know the service"));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::GssFailure, Message::KerberosError));

  succeed({"kdestroy"});
  ASSERT_OK(start(kService));
  EXPECT_FAILS(step());
  EXPECT_THAT(errors_.take(), ElementsAre(Message::GssNoCredentials, ::testing::_));
}

TEST_F(KerberosRealm, ExchangeSurvivesEveryFailedAllocation) {
  test::forEachFailingAllocation([&] {
    ZU_TRY(start(kService, u"libgssapi_krb5.so.2"));
    return step();
  });
  // token_ was set by the last run that succeeded, and the server has to accept it.
  server_.accept(token_);
}

TEST_F(KerberosRealm, CacheOfTheRealToolsIsUnderstoodButHasNoDesKeys) {
  ZuCredCache cache;
  ASSERT_OK(cache.init((home_ / "cache").c_str()));
  char text[64];
  uint8_t bytes[kRoom];
  const auto takeTicket = [&] {
    return cache.getTicketGrantingTicket(text, sizeof text, nullptr, text, sizeof text, nullptr,
                                         bytes, sizeof bytes, nullptr, bytes, nullptr);
  };

  // kinit puts a note of its own, with a name of three components, before the ticket.
  EXPECT_FAILS(takeTicket());
  EXPECT_THAT(errors_.take(), ElementsAre(Message::CachePrincipalComponents));

  succeed({"kvno", kService});
  // kvno has put the ticket of the service into the cache, so the name is found and the type of
  // its key is what fails.
  EXPECT_FAILS(cache.getSessionKey("db", 2, "server.zu.test", 14, 3, bytes, nullptr));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::ServiceKeyType));

  // The new cache begins with the ticket-granting ticket instead of the note, so the reader gets
  // as far as the type of the key.
  succeed({"kvno", "--out-cache", home_ / "cache", "krbtgt/ZU.TEST"});
  EXPECT_FAILS(takeTicket());
  EXPECT_THAT(errors_.lastText(), HasSubstr("aes256-cts-hmac-sha1-96"));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::TicketGrantingKeyType));
}

}  // namespace
}  // namespace zu
