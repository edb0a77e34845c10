/*
 * Compares the ciphers with OpenSSL or with a known key stream, and checks how they behave when
 * they cannot work. Fixed helpers set the key and vector, run data through in two calls and
 * compute the expected result. A refused call must wipe the output and report a single error. The
 * order of calls matters: the strength is set before the key, and the vector is set again before
 * the direction changes.
 */
#include <gmock/gmock.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "foundation/core/scope_exit.h"
#include "security/ciphers/block_ciphers.h"
#include "security/ciphers/rc4.h"
#include "security/ciphers/staged_triple_des.h"
#include "support/bytes.h"
#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

using namespace test;
using testing::Each;
using testing::ElementsAre;
using enum CipherDir;

// Long enough for the largest key, of 256 bits; a cipher with a shorter key uses the front part.
const Bytes kKey = randomBytes(32, 1);
const Bytes kVector = randomBytes(16, 2);
// A multiple of both the 16-byte and the 8-byte block, so no padding is needed.
const Bytes kPlain = randomBytes(96, 3);

// OpenSSL in one call, without padding.
Bytes model(const EVP_CIPHER* algorithm, CipherDir direction, const Bytes& in) {
  const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
  EVP_CipherInit(context.get(), algorithm, kKey.data(), kVector.data(), direction == Encrypt);
  // Comes after the init call, which resets the context. Without padding, whole blocks come
  // straight out of the update call, so no final call is needed.
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  Bytes out(in.size());
  int length = 0;
  EVP_CipherUpdate(context.get(), out.data(), &length, in.data(), static_cast<int>(in.size()));
  return out;
}

// In two calls, so that the chain must carry over.
Bytes process(ZuCrypto& cipher, CipherDir direction, const Bytes& in) {
  // A multiple of both block sizes. If the second call started from the vector again instead of
  // the last block, its first block would come out wrong.
  constexpr uint32_t kFirst = 32;
  const auto call = direction == Encrypt ? &ZuCrypto::EncryptData : &ZuCrypto::DecryptData;
  Bytes out(in.size());
  EXPECT_OK((cipher.*call)(in.data(), out.data(), kFirst));
  EXPECT_OK((cipher.*call)(&in[kFirst], &out[kFirst], in.size() - kFirst));
  return out;
}

void setKeyAndVector(ZuCrypto& cipher) {
  cipher.SetKey(kKey.data(), Encrypt);
  cipher.SetIV(kVector.data());
}

template <typename Cipher>
void expectAgreement(uint32_t strength, const EVP_CIPHER* algorithm) {
  SCOPED_TRACE(strength);
  const Bytes expected = model(algorithm, Encrypt, kPlain);
  Cipher cipher;
  ASSERT_OK(cipher.initialize());
  cipher.setCipherStrength(strength);
  setKeyAndVector(cipher);
  EXPECT_EQ(process(cipher, Encrypt, kPlain), expected);
  // Takes the chain back to its start; otherwise decryption would continue from the end of the
  // encryption.
  cipher.SetIV(kVector.data());
  EXPECT_EQ(process(cipher, Decrypt, expected), kPlain);
  // Neither key nor vector is given again, so this shows that initialize keeps both, and the
  // strength, and restarts the chain.
  ASSERT_OK(cipher.initialize());
  EXPECT_EQ(process(cipher, Encrypt, kPlain), expected);
}

TEST(BlockCiphers, AgreeWithOpenSslAtEveryStrength) {
  expectAgreement<AESwCBCEncryptor>(128, EVP_aes_128_cbc());
  expectAgreement<AESwCBCEncryptor>(192, EVP_aes_192_cbc());
  expectAgreement<AESwCBCEncryptor>(256, EVP_aes_256_cbc());
  // A strength that AES does not have falls back to 192 bits.
  expectAgreement<AESwCBCEncryptor>(4096, EVP_aes_192_cbc());
  expectAgreement<DES3Encryptor>(112, EVP_des_ede_cbc());
  expectAgreement<DES3Encryptor>(168, EVP_des_ede3_cbc());
}

TEST(BlockCiphers, DecryptionWithPaddingStaysOneBlockBehind) {
  AESwCBCEncryptor cipher;
  ASSERT_OK(cipher.initialize());
  setKeyAndVector(cipher);
  const Bytes encrypted = process(cipher, Encrypt, kPlain);
  cipher.setPadding(true);
  // While padding is on, the last block of each decryption is held back, as it could be padding.
  // The output is thus 16 zero bytes and the first 80 bytes of the plaintext; the final 16 do not
  // appear.
  Bytes expected(kAesBlockSize);
  expected.insert(expected.end(), kPlain.begin(), kPlain.end() - kAesBlockSize);
  EXPECT_EQ(process(cipher, Decrypt, encrypted), expected);
}

void expectRefusal(ZuCrypto& cipher, Message reason) {
  ErrorCapture errors;
  Bytes data = kPlain;
  // Input and output are the same buffer, so a refusal that merely skipped the work would leave
  // the plaintext where the ciphertext is expected.
  EXPECT_FAILS(cipher.EncryptData(data.data(), data.data(), data.size()));
  EXPECT_THAT(data, Each(0));
  EXPECT_THAT(errors.take(), ElementsAre(reason));
}

TEST(Ciphers, ThatAreNotReadyLeaveNoPlaintext) {
  AESwCBCEncryptor aes;
  setKeyAndVector(aes);
  expectRefusal(aes, Message::CipherNotReady);
  // The key and vector given before initialize are kept, so the decryption that follows works
  // without setting them again.
  ASSERT_OK(aes.initialize());
  process(aes, Decrypt, kPlain);
  expectRefusal(aes, Message::CipherNotReady);  // the other direction

  RC4Encryptor rc4;
  setKeyAndVector(rc4);
  expectRefusal(rc4, Message::CipherNotReady);
  ASSERT_OK(rc4.initialize());
  // With no key bits, setting a key does not make the cipher ready.
  rc4.setCipherStrength(0);
  setKeyAndVector(rc4);
  expectRefusal(rc4, Message::CipherNotReady);
}

TEST(Ciphers, FailureOfTheLibraryLeavesTheProgramsErrorQueueAsItWas) {
  DES3Encryptor cipher;
  ASSERT_OK(cipher.initialize());
  // No provider meets this property, so fetching an algorithm fails inside OpenSSL. The setting
  // holds for the whole process and has to be undone for the tests that follow.
  ASSERT_TRUE(EVP_set_default_properties(nullptr, "provider=absent"));
  const ScopeExit restore([] { EVP_set_default_properties(nullptr, ""); });
  // Stands for an error the program had queued before. It must be the one entry left afterwards:
  // the cipher removes its own errors without clearing the queue.
  ERR_raise(ERR_LIB_USER, 42);
  expectRefusal(cipher, Message::CryptoCallFailed);
  EXPECT_EQ(ERR_GET_REASON(ERR_get_error()), 42);
  EXPECT_EQ(ERR_get_error(), 0U);
}

TEST(Ciphers, WipeTheirKeys) {
  // Takes the pointer by value, so the cipher is destroyed when the call is over and its memory
  // can be searched while released is still watching.
  const auto useAndRelease = [](auto cipher) { cipher->SetKey(kKey.data(), Encrypt); };
  const ReleasedMemory released;
  useAndRelease(std::make_unique<AESwCBCEncryptor>());
  useAndRelease(std::make_unique<DES3EncryptorOracle>());
  EXPECT_FALSE(released.contains({reinterpret_cast<const char*>(kKey.data()), kDesKeySize}));
}

TEST(Rc4, GivesThePublishedKeyStreamAndRestartsOnlyWithAKey) {
  const uint8_t key[] = {1, 2, 3, 4, 5};
  RC4Encryptor cipher;
  ASSERT_OK(cipher.initialize());
  cipher.setCipherStrength(40);
  for (int round = 0; round < 2; ++round) {
    // Encrypting zeros yields the key stream itself.
    Bytes stream(16);
    cipher.SetKey(key, Encrypt);
    ASSERT_OK(cipher.EncryptData(stream.data(), stream.data(), 5));
    // RC4 has no vector, so this must not disturb the stream. Decrypting the other 11 bytes
    // continues it after the first 5, as both directions are the same XOR.
    cipher.SetIV(kVector.data());
    ASSERT_OK(cipher.DecryptData(&stream[5], &stream[5], 11));
    EXPECT_EQ(toHex(stream), "b2396305f03dc027ccc3524a0a1118a8");
  }
}

TEST(StagedTripleDes, KeyingDependsOnHowTheKeyWasGiven) {
  for (const uint32_t strength : {112, 168}) {
    SCOPED_TRACE(strength);
    const Bytes expected =
        model(strength == 112 ? EVP_des_ede_cbc() : EVP_des_ede3_cbc(), Encrypt, kPlain);
    // The two classes are a pair: one encrypts and the other decrypts. They match OpenSSL when the
    // first is keyed by SetKey and the second by ResetKeyAndIV.
    DES3EncryptorOracleE encryptor;
    DES3EncryptorOracle decryptor;
    encryptor.setCipherStrength(strength);
    decryptor.setCipherStrength(strength);

    setKeyAndVector(encryptor);
    decryptor.ResetKeyAndIV(kKey.data(), kVector.data());
    EXPECT_EQ(process(encryptor, Encrypt, kPlain), expected);
    EXPECT_EQ(process(decryptor, Decrypt, expected), kPlain);

    // Keyed the other way round, they are another cipher and its inverse.
    encryptor.ResetKey(kKey.data());
    encryptor.SetIV(kVector.data());
    setKeyAndVector(decryptor);
    const Bytes inverse = process(encryptor, Encrypt, kPlain);
    // Swapping the keying calls gives a different ciphertext from the same key and vector, yet the
    // pair still undoes itself. Data written under one way of keying therefore needs the matching
    // call to be read.
    EXPECT_NE(inverse, expected);
    EXPECT_EQ(process(decryptor, Decrypt, inverse), kPlain);
  }
}

}  // namespace
}  // namespace zu
