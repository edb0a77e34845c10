#pragma once

// The library's own DES (FIPS 46-3), which needs no crypto library. Its steps never fail.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/secrets/crypto.h"
#include "foundation/secrets/secret_array.h"

namespace zu {

inline constexpr uint16_t kDesBlockSize = 8;
inline constexpr uint16_t kDesKeySize = 8;

// DES in cipher-block chaining. The direction of the steps must be the one given with the key.
class ZU_API DESwCBCEncryptor : public BlockCipher<kDesBlockSize> {
 public:
  // The key's parity bits are ignored, and its length is always kDesKeySize.
  void SetKey(const uint8_t* key, CipherDir direction) override;
  void SetKeySchedule(const uint8_t* key, uint32_t length, CipherDir direction);

  ZuStatus ProcessBlock(uint8_t* block, const uint8_t* chain, CipherDir direction) override;

  // Plain DES on one block, in the key's direction and without chaining.
  void transform(uint8_t* block) const;

 private:
  static constexpr size_t kRounds = 16;

  uint64_t transform(uint64_t block) const;

  SecretArray<uint32_t, 2 * kRounds> schedule_;
};

// A DES stage that keeps the chain itself, and so ignores the chain and the direction of a step.
// With a decrypting key, each step is one of CBC decryption.
class ZU_API DESwCBCEncryptorOracle : public BlockCipher<kDesBlockSize> {
 public:
  void SetKey(const uint8_t* key, CipherDir direction) override { des_.SetKey(key, direction); }
  ZuStatus ProcessBlock(uint8_t* block, const uint8_t* chain, CipherDir direction) override;

 private:
  DESwCBCEncryptor des_;
};

}  // namespace zu
