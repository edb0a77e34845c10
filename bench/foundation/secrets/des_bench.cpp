/*
 * Encrypts 16 MiB with the built-in DES in CBC mode and with OpenSSL's, the setting of the key
 * included on both sides. The goal is 1.5 times OpenSSL's time, and both must give the same bytes.
 */
#include "foundation/secrets/des.h"

// Single DES is otherwise only in a provider that is not loaded by default.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <cstring>
#include <vector>

#include "support/comparison.h"

namespace zu::bench {
namespace {

ZU_COMPARISON(BuiltInDesCbcOver16MB) {
  constexpr uint32_t kSize = 16 << 20;
  const std::vector<uint8_t> plain(kSize, 'x');
  std::vector<uint8_t> ours(kSize);
  std::vector<uint8_t> theirs(kSize);
  DES_cblock key = {1, 35, 69, 103, 137, 171, 205, 239};

  const auto runOurs = [&] {
    DESwCBCEncryptor cipher;
    cipher.SetKey(key, CipherDir::Encrypt);
    cipher.SetIV(key);
    require(cipher.EncryptData(plain.data(), ours.data(), kSize));
  };
  const auto runTheirs = [&] {
    DES_key_schedule schedule;
    DES_set_key_unchecked(&key, &schedule);
    // DES_ncbc_encrypt writes the last block back into its vector, so each run needs a fresh copy;
    // passing the key itself would change it for the next run.
    DES_cblock vector;
    std::memcpy(vector, key, sizeof vector);
    DES_ncbc_encrypt(plain.data(), theirs.data(), kSize, &schedule, &vector, DES_ENCRYPT);
  };
  compare(state, timed(runOurs), "OpenSSL", timed(runTheirs), atMost(1.5));
  require(ours == theirs);
}

}  // namespace
}  // namespace zu::bench
