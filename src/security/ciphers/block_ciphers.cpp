/*
 * Runs a block cipher of the crypto library one block at a time. A new key, vector or padding is
 * merely noted, and the next block sets up the library's context with it, in the direction asked
 * for. Output goes to a buffer of the object's own before it replaces the caller's block. The two
 * ciphers at the end supply the key length and the algorithm by strength.
 */
#include "security/ciphers/block_ciphers.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/core/posting.h"

namespace zu {

template <uint16_t kSize>
void LibraryBlockCipher<kSize>::SetKey(const uint8_t* key, CipherDir) {
  // Wiping first keeps the tail of a longer key from staying behind a shorter one. The strength in
  // force now decides how many bytes are read from the caller.
  key_.wipe();
  std::copy_n(key, keySize(), key_.data());
  this->setupPending_ = true;
}

template <uint16_t kSize>
void LibraryBlockCipher<kSize>::SetIV(const uint8_t* vector) {
  BlockCipher<kSize>::SetIV(vector);
  this->setupPending_ = true;
}

template <uint16_t kSize>
void LibraryBlockCipher<kSize>::setPadding(bool padding) {
  if (padding != padding_) this->setupPending_ = true;
  padding_ = padding;
}

template <uint16_t kSize>
ZuStatus LibraryBlockCipher<kSize>::ProcessBlock(uint8_t* block, const uint8_t*,
                                                 CipherDir direction) {
  const ZuStatus status = step(block, direction);
  if (failed(status)) memWipe(block, kSize);
  return status;
}

template <uint16_t kSize>
ZuStatus LibraryBlockCipher<kSize>::setUp(CipherDir direction) {
  if (!this->context_) return fail(Message::CipherNotReady);
  const ZuCipherCallMapper& library = this->library_;
  const ZuCipherCallMapper::ErrorQueueGuard guard(library);
  const auto start = direction == CipherDir::Encrypt ? &ZuCipherCallMapper::evp_encryptinit_ex
                                                     : &ZuCipherCallMapper::evp_decryptinit_ex;
  if (!(library.*start)(this->context_, algorithm(), nullptr, key_.data(), this->vectorBlock_) ||
      !library.evp_cipher_ctx_set_padding(this->context_, padding_)) {
    return fail(Message::CryptoCallFailed, "EVP_CipherInit_ex");
  }
  direction_ = direction;
  // Cleared after both calls have worked, so a failed set-up is tried again at the next step.
  this->setupPending_ = false;
  return ZuStatus::Success;
}

template <uint16_t kSize>
ZuStatus LibraryBlockCipher<kSize>::step(uint8_t* block, CipherDir direction) {
  if (this->setupPending_) ZU_TRY(setUp(direction));
  if (direction != direction_) return fail(Message::CipherNotReady);

  const ZuCipherCallMapper& library = this->library_;
  int length = 0;
  const int done =
      direction == CipherDir::Encrypt
          ? library.evp_encryptupdate(this->context_, output_.data(), &length, block, kSize)
          : library.evp_decryptupdate(this->context_, output_.data(), &length, block, kSize);
  if (!done) return fail(Message::CryptoCallFailed, "EVP_CipherUpdate");
  // The first block decrypted with padding gives a length of 0. Zeros then replace what an earlier
  // step left in the buffer.
  if (length < kSize) std::fill(output_.begin() + length, output_.end(), 0);
  std::memcpy(block, output_.data(), kSize);
  return ZuStatus::Success;
}

template class LibraryBlockCipher<kAesBlockSize>;
template class LibraryBlockCipher<kDesBlockSize>;

size_t AESwCBCEncryptor::keySize() const {
  // The cap keeps a larger strength within the key array: 192 gives 24 bytes, and 512 gives 32
  // rather than 64.
  return std::min<size_t>(strength_ / CHAR_BIT, kMaxKeySize);
}

const EVP_CIPHER* AESwCBCEncryptor::algorithm() const {
  if (strength_ == kStrongest) return library_.evp_aes_256_cbc();
  return strength_ == kWeakest ? library_.evp_aes_128_cbc() : library_.evp_aes_192_cbc();
}

size_t DES3Encryptor::keySize() const { return tripleDesKeySize(strength_); }

const EVP_CIPHER* DES3Encryptor::algorithm() const {
  return strength_ == kTwoKeyStrength ? library_.evp_des_ede_cbc() : library_.evp_des_ede3_cbc();
}

}  // namespace zu
