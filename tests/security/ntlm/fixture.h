#pragma once

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/err.h>
#include <openssl/rand.h>

#include <algorithm>
#include <string_view>

#include "security/ntlm/ntlm_domain.h"
#include "support/bytes.h"

namespace zu::test {

// The defaults are those of the examples in MS-NLMP 4.2.
struct Login {
  std::u16string_view user = u"User";
  std::u16string_view password = u"Password";
  const char16_t* domain = u"Domain";
  const char16_t* workstation = u"Computer";
  bool forceV2 = false;
};

inline ZuStatus hold(std::u16string_view text, ZuMemoryBuffer* holder) {
  ZU_TRY(holder->len(text.size()));
  std::ranges::copy(text, holder->data());
  return ZuStatus::Success;
}

inline ZuStatus prepare(ZuNTLMDomain& client, const Login& login) {
  ZuMemoryBuffer user;
  ZuMemoryBuffer password;
  ZU_TRY(hold(login.user, &user));
  ZU_TRY(hold(login.password, &password));
  return client.initialize(&user, &password, login.domain, kNtlmTerminatedName, login.workstation,
                           kNtlmTerminatedName, login.forceV2);
}

// The first token for no input, else the second. Empty on failure.
inline Bytes tokenFor(ZuSecurityServices& client, Bytes input = {}, uint32_t room = 1024) {
  Bytes token(room);
  uint32_t length = 0;
  const ZuStatus status = client.getSecurityToken(
      input.empty() ? nullptr : input.data(), input.size(), token.data(), room, &length, nullptr);
  token.resize(succeeded(status) ? length : 0);
  return token;
}

// Takes the place of OpenSSL's generator until the scope ends.
class ScopedRandom {
 public:
  explicit ScopedRandom(int (*generate)(uint8_t*, int)) : method_{.bytes = generate} {
    // OpenSSL's clean-up at exit leaks if its own generator was never set up.
    RAND_status();
    RAND_set_rand_method(&method_);
  }
  ScopedRandom(const ScopedRandom&) = delete;
  ~ScopedRandom() { RAND_set_rand_method(nullptr); }

  // The client challenge and the session key of the examples.
  static int asInExamples(uint8_t* bytes, int count) {
    std::fill_n(bytes, count, count == 8 ? 0xAA : 0x55);
    return 1;
  }

  static int broken(uint8_t*, int) {
    ERR_raise(ERR_LIB_RAND, RAND_R_GENERATE_ERROR);
    return 0;
  }

 private:
  RAND_METHOD method_;
};

}  // namespace zu::test
