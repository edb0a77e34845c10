#pragma once

// AES and triple DES by the crypto library, in cipher-block chaining.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/secrets/crypto.h"
#include "foundation/secrets/des.h"
#include "foundation/secrets/secret_array.h"
#include "security/ciphers/library_cipher.h"
#include "security/ciphers/triple_des_key.h"

namespace zu {

inline constexpr uint16_t kAesBlockSize = 16;

// The library carries the chain, so it runs on through every call, in place or not, and the chain
// of a step is ignored. It starts from the vector again after a change of key, vector, strength or
// padding; only then may the direction change too. A step that fails zeroes its block.
template <uint16_t kSize>
class ZU_API LibraryBlockCipher : public LibraryCipher<BlockCipher<kSize>> {
 public:
  void SetKey(const uint8_t* key, CipherDir direction) override;
  void SetIV(const uint8_t* vector) override;
  ZuStatus ProcessBlock(uint8_t* block, const uint8_t* chain, CipherDir direction) override;

  // Off at first. With padding, decryption gives a block of zeros and then stays one block behind.
  void setPadding(bool padding);

 protected:
  static constexpr size_t kMaxKeySize = 32;

  using LibraryCipher<BlockCipher<kSize>>::LibraryCipher;

 private:
  // Both by the strength.
  virtual size_t keySize() const = 0;
  virtual const EVP_CIPHER* algorithm() const = 0;

  ZuStatus setUp(CipherDir direction);
  ZuStatus step(uint8_t* block, CipherDir direction);

  SecretArray<uint8_t, kMaxKeySize> key_;
  SecretArray<uint8_t, 2 * kSize> output_;  // the library may write a block more than it is given
  CipherDir direction_ = CipherDir::Encrypt;
  bool padding_ = false;
};

extern template class LibraryBlockCipher<kAesBlockSize>;
extern template class LibraryBlockCipher<kDesBlockSize>;

// The strength is 256 at first. Any other than 128 and 256 means AES-192.
class ZU_API AESwCBCEncryptor : public LibraryBlockCipher<kAesBlockSize> {
 public:
  AESwCBCEncryptor() : LibraryBlockCipher(kStrongest) {}

 private:
  static constexpr uint32_t kWeakest = 128;
  static constexpr uint32_t kStrongest = 256;

  size_t keySize() const override;
  const EVP_CIPHER* algorithm() const override;
};

// With three keys at first.
class ZU_API DES3Encryptor : public LibraryBlockCipher<kDesBlockSize> {
 public:
  DES3Encryptor() : LibraryBlockCipher(kThreeKeyStrength) {}

 private:
  size_t keySize() const override;
  const EVP_CIPHER* algorithm() const override;
};

}  // namespace zu
