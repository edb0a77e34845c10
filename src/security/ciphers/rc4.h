#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/core/status.h"
#include "foundation/secrets/crypto.h"
#include "security/ciphers/library_cipher.h"

namespace zu {

// RC4 by the crypto library: a stream cipher, the same in both directions. The strength is 128 at
// first.
class ZU_API RC4Encryptor : public LibraryCipher<ZuCrypto> {
 public:
  RC4Encryptor() : LibraryCipher(kDefaultStrength, nullptr, nullptr, kStreamCipher) {}
  ~RC4Encryptor() override { memWipe(&state_, sizeof state_); }

  // Starts the key stream at once, and so comes after initialize().
  void SetKey(const uint8_t* key, CipherDir direction) override;
  void SetIV(const uint8_t*) override {}

  // Without a key it fails, and zeroes the output.
  ZuStatus ProcessData(uint32_t length, const uint8_t* in, uint8_t* out) override;

 private:
  static constexpr uint32_t kDefaultStrength = 128;

  RC4_KEY state_{};
  bool keyed_ = false;
};

}  // namespace zu
