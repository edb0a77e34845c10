// The acceptor is gss-ntlmssp, reached through the system's GSS-API library.

#include <gmock/gmock.h>
#include <gssapi/gssapi.h>
#include <gssapi/gssapi_ext.h>

#include "security/ntlm/fixture.h"
#include "support/error_capture.h"
#include "support/sandbox.h"

// Present only under a leak checker.
extern "C" [[gnu::weak]] void __lsan_disable();  // NOLINT(bugprone-reserved-identifier)
// Both symbols are weak, so their addresses are null unless the program is linked with a leak
// checker; test the address before a call.
extern "C" [[gnu::weak]] void __lsan_enable();   // NOLINT(bugprone-reserved-identifier)

namespace zu {
namespace {

using namespace test;

// Copies the bytes, so the result stays valid after the GSS buffer is released.
Bytes bytesOf(const gss_buffer_desc& buffer) {
  const auto* first = static_cast<const uint8_t*>(buffer.value);
  return {first, first + buffer.length};
}

class Acceptor {
 public:
  // The account is "domain:user:password".
  Acceptor(const std::string& account, bool acceptsV1)
      : users_("NTLM_USER_FILE", folder_.write("users", account + '\n')),
        level_("LM_COMPAT_LEVEL", acceptsV1 ? "2" : "5") {}
  ~Acceptor() { gss_delete_sec_context(&minor_, &context_, nullptr); }

  // Feeds one token to the server side and keeps its reply. The context carries over between
  // calls: it starts as null, the first token creates it, and the second continues it.
  OM_uint32 take(Bytes token) {
    gss_buffer_desc in{token.size(), token.data()};
    gss_buffer_desc out{};
    if (__lsan_disable) __lsan_disable();  // the acceptor leaks the digests that it fetches
    const OM_uint32 major =
        gss_accept_sec_context(&minor_, &context_, nullptr, &in, nullptr, nullptr, nullptr, &out,
                               nullptr, nullptr, nullptr);
    if (__lsan_enable) __lsan_enable();
    reply_ = bytesOf(out);
    gss_release_buffer(&minor_, &out);
    return major;
  }

  const Bytes& reply() const { return reply_; }

  // An inquiry that yields no set leaves the pointer null, and the key is then empty.
  Bytes sessionKey() {
    gss_buffer_set_t values = nullptr;
    gss_inquire_sec_context_by_oid(&minor_, context_, GSS_C_INQ_SSPI_SESSION_KEY, &values);
    Bytes key = values ? bytesOf(values->elements[0]) : Bytes();
    gss_release_buffer_set(&minor_, &values);
    return key;
  }

 private:
  // Must stay ahead of the two variables, since the initializer of the first writes the account
  // file into this folder.
  TempDirectory folder_;
  ScopedVariable users_;
  ScopedVariable level_;
  gss_ctx_id_t context_ = nullptr;
  OM_uint32 minor_ = 0;
  Bytes reply_;
};

// Runs both legs: first token, challenge, answer. The result is the acceptor's verdict on the
// answer.
OM_uint32 logIn(Acceptor& acceptor, const Login& login) {
  ErrorCapture errors;
  ZuNTLMDomain client;
  EXPECT_OK(prepare(client, login));
  EXPECT_EQ(acceptor.take(tokenFor(client)), GSS_S_CONTINUE_NEEDED);
  // Fixes the client challenge and the session key, which is why the test can expect sixteen bytes
  // of 0x55.
  const ScopedRandom random(ScopedRandom::asInExamples);
  const Bytes answer = tokenFor(client, acceptor.reply());
  // The client must have no complaint, so a refusal can only come from the acceptor.
  EXPECT_THAT(errors.take(), testing::IsEmpty());
  return acceptor.take(answer);
}

TEST(NtlmAcceptor, TakesBothVersionsWithTheRightPasswordOnly) {
  const struct {
    const char* account;
    Login login;
    bool isV1;
  } cases[] = {
      {"Domain:User:Password", {}, true},
      {"Domain:User:Password", {.forceV2 = true}, false},
      {"Domain:anna:a long €-password", {u"anna", u"a long €-password"}, false},
  };
  // The case is copied because its password is shortened further down. The 17 characters of the
  // last one call for version 2 without forcing it, and so do the 16 that remain.
  for (auto [account, login, isV1] : cases) {
    SCOPED_TRACE(testing::Message() << account << (isV1 ? " v1" : " v2"));
    {
      Acceptor acceptor(account, isV1);
      EXPECT_EQ(logIn(acceptor, login), GSS_S_COMPLETE);
      EXPECT_EQ(acceptor.sessionKey(), Bytes(16, 0x55));
    }
    // A completed context cannot take another login, so the wrong password gets an acceptor of its
    // own.
    Acceptor acceptor(account, isV1);
    login.password.remove_suffix(1);
    EXPECT_TRUE(GSS_ERROR(logIn(acceptor, login)));
  }
}

}  // namespace
}  // namespace zu
