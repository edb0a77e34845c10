#pragma once

// Triple DES in cipher-block chaining, from three stages of the built-in DES: no crypto library is
// needed, and the steps never fail.

#include <array>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/secrets/crypto.h"
#include "foundation/secrets/des.h"
#include "foundation/secrets/secret_array.h"
#include "security/ciphers/triple_des_key.h"

namespace zu {

// The chaining is fixed by the derived class, and the keying by how the key was given: the chain
// and the directions that are passed in are ignored. Servers rely on all four combinations.
class ZU_API StagedTripleDes : public BlockCipher<kDesBlockSize> {
 public:
  // After either of these the stages encrypt with K1, decrypt with K2 and encrypt with K3.
  void SetKey(const uint8_t* key, CipherDir direction) override;
  void setCipherStrength(uint32_t strength);

 protected:
  StagedTripleDes() = default;

  // The stages decrypt with K3, encrypt with K2 and decrypt with K1. The key of SetKey is kept, and
  // is used again when the strength changes.
  void keyInverse(const uint8_t* key) { keyStages(key, CipherDir::Decrypt); }

  void runStages(uint8_t* block);

 private:
  void keyStages(const uint8_t* key, CipherDir direction);

  std::array<DESwCBCEncryptor, 3> stages_;
  SecretArray<uint8_t, tripleDesKeySize(kThreeKeyStrength)> key_;
  uint32_t strength_ = kThreeKeyStrength;
};

// Chains as decryption does.
class ZU_API DES3EncryptorOracle : public StagedTripleDes {
 public:
  // Keys the stages the inverse way, which makes this ordinary triple-DES decryption.
  void ResetKeyAndIV(const uint8_t* key, const uint8_t* vector);

  ZuStatus ProcessBlock(uint8_t* block, const uint8_t* chain, CipherDir direction) override;
};

// Chains as encryption does. After SetKey this is ordinary triple-DES encryption.
class ZU_API DES3EncryptorOracleE : public StagedTripleDes {
 public:
  // Keys the stages the inverse way.
  void ResetKey(const uint8_t* key) { keyInverse(key); }

  ZuStatus ProcessBlock(uint8_t* block, const uint8_t* chain, CipherDir direction) override;
};

}  // namespace zu
