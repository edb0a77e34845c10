/*
 * Encrypts 16 MiB with AESwCBCEncryptor in one call and with OpenSSL's EVP functions in one call
 * per block, and requires equal results. The goal is 1.3 times the peer's time.
 */
#include <openssl/evp.h>

#include <vector>

#include "security/ciphers/block_ciphers.h"
#include "support/comparison.h"

namespace zu::bench {
namespace {

ZU_COMPARISON(Aes256CbcOver16MB) {
  constexpr uint32_t kSize = 16 << 20;
  const std::vector<uint8_t> key(32, 'k');
  const std::vector<uint8_t> plain(kSize, 'x');
  std::vector<uint8_t> ours(kSize);
  std::vector<uint8_t> theirs(kSize);

  AESwCBCEncryptor cipher;
  require(cipher.initialize());
  const auto runOurs = [&] {
    // CBC chains each block to the one before, so every run sets the vector again, as the peer
    // does.
    cipher.SetKey(key.data(), CipherDir::Encrypt);
    cipher.SetIV(key.data());
    require(cipher.EncryptData(plain.data(), ours.data(), kSize));
  };
  const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
  const auto runTheirs = [&] {
    EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), key.data());
    // The size is a whole number of blocks, so without padding no final call is needed.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    int length = 0;
    for (uint32_t at = 0; at < kSize; at += kAesBlockSize) {
      EVP_EncryptUpdate(context.get(), &theirs[at], &length, &plain[at], kAesBlockSize);
    }
  };
  compare(state, timed(runOurs), "EVP by blocks", timed(runTheirs), atMost(1.3));
  require(ours == theirs);
}

}  // namespace
}  // namespace zu::bench
