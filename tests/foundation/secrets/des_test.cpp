/*
 * Compares the DES cipher in CBC mode with OpenSSL under random keys, and checks the rules of the
 * cipher base class with two small ciphers of its own. The fixture hands key_ and vector_ to the
 * cipher through start() and to OpenSSL through encryptedByOpenSsl(), so both work from the same
 * values. The cipher carries its chain from one call to the next, so start() has to come before a
 * new message or a change of direction.
 */
#include "foundation/secrets/des.h"

// Single DES is otherwise only in a provider that is not loaded by default.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using Bytes = std::vector<uint8_t>;

class Des : public testing::Test {
 protected:
  Bytes randomBytes(size_t count) {
    Bytes bytes(count);
    std::generate(bytes.begin(), bytes.end(), [this] { return static_cast<uint8_t>(random_()); });
    return bytes;
  }

  void start(ZuCrypto& cipher, CipherDir direction) const {
    cipher.SetKey(key_.data(), direction);
    cipher.SetIV(vector_.data());
  }

  // Fills the last block with zeros.
  Bytes encryptedByOpenSsl(const Bytes& plain) {
    DES_key_schedule schedule;
    // Random keys seldom have the parity that the checking variant demands, so that one would
    // refuse them.
    DES_set_key_unchecked(reinterpret_cast<const_DES_cblock*>(key_.data()), &schedule);
    // DES_ncbc_encrypt overwrites the vector it is given; the copy keeps vector_ fit for the next
    // use.
    Bytes chain = vector_;
    // Rounds up to whole blocks: 5 bytes give (5 + 7) / 8 * 8 = 8.
    Bytes result((plain.size() + 7) / 8 * 8);
    DES_ncbc_encrypt(plain.data(), result.data(), static_cast<long>(plain.size()), &schedule,
                     reinterpret_cast<DES_cblock*>(chain.data()), DES_ENCRYPT);
    return result;
  }

  // Must stay ahead of key_ and vector_, whose initializers draw from it. The fixed seed repeats
  // the same bytes in each run.
  std::mt19937 random_{1};
  Bytes key_ = randomBytes(8);
  Bytes vector_ = randomBytes(8);
  DESwCBCEncryptor cipher_;
};

TEST_F(Des, AgreesWithOpenSslInBothDirectionsHoweverTheCallsAreSplit) {
  for (int trial = 0; trial < 50; ++trial) {
    key_ = randomBytes(8);
    vector_ = randomBytes(8);
    const uint32_t head = 8 * (random_() % 4);
    const uint32_t tail = 8 * (1 + random_() % 600);
    const Bytes plain = randomBytes(head + tail);
    Bytes encrypted(plain.size());
    start(cipher_, CipherDir::Encrypt);
    ASSERT_OK(cipher_.EncryptData(plain.data(), encrypted.data(), head));
    // Passes a length up to 7 bytes short and still expects the ciphertext of all of plain: a
    // length of 13 is rounded up to 16, and the last 3 bytes are read from the input. Both buffers
    // must therefore cover whole blocks.
    ASSERT_OK(cipher_.EncryptData(&plain[head], &encrypted[head], tail - trial % 8));
    ASSERT_EQ(encrypted, encryptedByOpenSsl(plain));

    Bytes apart(plain.size());
    // The separate output comes first, since the second pass decrypts encrypted onto itself and so
    // uses up the ciphertext.
    for (Bytes* out : {&apart, &encrypted}) {
      start(cipher_, CipherDir::Decrypt);
      ASSERT_OK(cipher_.DecryptData(encrypted.data(), out->data(), head));
      ASSERT_OK(cipher_.DecryptMoreData(&encrypted[head], out->data() + head, tail));
      ASSERT_EQ(*out, plain);
    }
  }
}

TEST_F(Des, EncryptionInPlaceAndOfStringsStartsFromTheVectorAndLeavesTheChainAlone) {
  const Bytes plain = randomBytes(24);
  Bytes chained(24);
  start(cipher_, CipherDir::Encrypt);
  // Moves the chain on by one block. The two calls that follow must leave it there, or the
  // remaining 16 bytes would not continue this block.
  ASSERT_OK(cipher_.EncryptData(plain.data(), chained.data(), 8));

  Bytes inPlace = plain;
  ASSERT_OK(cipher_.EncryptData(inPlace.data(), inPlace.data(), 24));
  EXPECT_EQ(inPlace, encryptedByOpenSsl(plain));

  // Filled with ones, so that a padding taken from the output buffer instead of zeros would show.
  Bytes fromText(8, 0xFF);
  ASSERT_OK(cipher_.ProcessString("hello", fromText.data(), 8));
  EXPECT_EQ(fromText, encryptedByOpenSsl({'h', 'e', 'l', 'l', 'o'}));

  ASSERT_OK(cipher_.EncryptData(&plain[8], &chained[8], 16));
  EXPECT_EQ(chained, inPlace);
}

TEST_F(Des, DecryptionInPlaceNeedsNoMemory) {
  // Crosses a multiple of kLargestBlockSize twice and ends with a single block, so the chain must
  // be carried over each boundary even in place.
  const Bytes plain = randomBytes(2 * ZuCrypto::kLargestBlockSize + kDesBlockSize);
  Bytes text = encryptedByOpenSsl(plain);
  start(cipher_, CipherDir::Decrypt);
  const test::FailingAllocation failing;
  ASSERT_OK(cipher_.DecryptData(text.data(), text.data(), static_cast<uint32_t>(text.size())));
  EXPECT_EQ(text, plain);
}

TEST_F(Des, OracleStageDecryptsOnItsOwnChain) {
  const Bytes plain = randomBytes(32);
  Bytes text = encryptedByOpenSsl(plain);
  DESwCBCEncryptorOracle stage;
  start(stage, CipherDir::Decrypt);
  for (size_t offset = 0; offset < text.size(); offset += 8) {
    // Asks for encryption and still expects plaintext: the direction given to SetKey decides. No
    // chain is passed in, so the stage has to remember the previous ciphertext block itself,
    // although it overwrites that block.
    ASSERT_OK(stage.ProcessBlock(&text[offset], nullptr, CipherDir::Encrypt));
  }
  EXPECT_EQ(text, plain);
}

TEST_F(Des, KeyScheduleAndVectorAreWipedWithTheCipher) {
  // Every subkey of this key consists of ones: four times six bits to a word.
  const Bytes key(8, 0xFF);
  const std::string subkey(8, '\x3F');
  auto cipher = std::make_unique<DESwCBCEncryptor>();
  cipher->SetKey(key.data(), CipherDir::Encrypt);
  cipher->SetIV(reinterpret_cast<const uint8_t*>("a secret"));
  const std::string_view object(reinterpret_cast<const char*>(cipher.get()), sizeof *cipher);
  // Proves that the pattern can be found while the cipher lives; otherwise the searches after its
  // release would succeed without showing anything.
  ASSERT_NE(object.find(subkey), std::string_view::npos);

  const test::ReleasedMemory released;
  cipher.reset();
  EXPECT_FALSE(released.contains(subkey));
  EXPECT_FALSE(released.contains("a secret"));
}

TEST(CipherBase, FailedStepLeavesNothingInTheOutput) {
  struct FailsOnSecondBlock : BlockCipher<16> {
    void SetKey(const uint8_t*, CipherDir) override {}
    ZuStatus ProcessBlock(uint8_t*, const uint8_t*, CipherDir) override {
      // The first step succeeds and the second fails, so there is already output to clear.
      return successIf(++steps < 2);
    }
    int steps = 0;
  };
  for (const auto operation : {&ZuCrypto::EncryptData, &ZuCrypto::DecryptData}) {
    Bytes in(48, 'p');
    Bytes apart(48);
    for (Bytes* out : {&apart, &in}) {
      FailsOnSecondBlock cipher;
      // 40 bytes round up to three blocks of 16. All 48 bytes must end as zeros, even where the
      // output is the input, and the third block must not be tried.
      EXPECT_FAILS((cipher.*operation)(in.data(), out->data(), 40));
      EXPECT_EQ(*out, Bytes(48));
      EXPECT_EQ(cipher.steps, 2);
    }
  }
}

TEST(CipherBase, StreamCipherGetsTheWholeBufferAtOnce) {
  struct Stream : ZuCrypto {
    Stream() : ZuCrypto(nullptr, nullptr, kStreamCipher) {}
    void SetKey(const uint8_t*, CipherDir) override {}
    void SetIV(const uint8_t*) override {}
    ZuStatus ProcessData(uint32_t length, const uint8_t*, uint8_t*) override {
      lengths.push_back(length);
      return ZuStatus::Success;
    }
    std::vector<uint32_t> lengths;
  } cipher;
  Bytes text(21);
  ASSERT_OK(cipher.EncryptData(text.data(), text.data(), 21));
  ASSERT_OK(cipher.DecryptData(text.data(), text.data(), 13));
  ASSERT_OK(cipher.ProcessString("hello", text.data(), 21));
  // The lengths arrive unrounded, and a string counts with its own 5 characters, not with the 21
  // bytes of room.
  EXPECT_EQ(cipher.lengths, (std::vector<uint32_t>{21, 13, 5}));
}

}  // namespace
}  // namespace zu
