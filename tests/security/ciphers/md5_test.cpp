/*
 * Compares the MD5 of the security code, which takes its length in bits, with OpenSSL's block
 * transform fed by a padding written out here.
 */
#include "security/ciphers/md5.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/md5.h>

#include "foundation/core/byte_order.h"
#include "support/bytes.h"

namespace zu {
namespace {

using namespace test;

std::string digestOf(const void* message, uint32_t bitLength) {
  Bytes digest(MD5_DIGEST_LENGTH);
  zu::MD5(message, bitLength, digest.data());
  return toHex(digest);
}

// OpenSSL takes only whole bytes, so the message is padded here, bit by bit.
std::string modelDigestOf(const Bytes& message, uint32_t bitLength) {
  // A closing 1 bit and the 64-bit length must fit behind the message: 447 bits still fill one
  // block of 64 bytes, 448 need two.
  Bytes padded((bitLength + 64) / 512 * 64 + 64);
  for (uint32_t bit = 0; bit <= bitLength; ++bit) {
    // The shift binds before the &. At bit == bitLength, 0xFF supplies the closing bit without
    // reading beyond the message: after 3 bits it sets 0x10.
    padded[bit / 8] |= (bit == bitLength ? 0xFF : message[bit / 8]) & 0x80 >> bit % 8;
  }
  storeLittleEndian<uint64_t>(&padded[padded.size() - 8], bitLength);
  MD5_CTX state;
  MD5_Init(&state);
  for (size_t at = 0; at < padded.size(); at += 64) MD5_Transform(&state, &padded[at]);
  Bytes digest;
  for (const uint32_t word : {state.A, state.B, state.C, state.D}) {
    for (const int shift : {0, 8, 16, 24}) digest.push_back(word >> shift);
  }
  return toHex(digest);
}

TEST(Md5, GivesThePublishedDigests) {
  EXPECT_EQ(digestOf(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(digestOf("abc", 24), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, AgreesWithOpenSslAtEveryBitLength) {
  for (uint32_t bits = 0; bits <= 1100; ++bits) {
    const Bytes message = randomBytes((bits + 7) / 8, bits);
    ASSERT_EQ(digestOf(message.data(), bits), modelDigestOf(message, bits)) << bits << " bits";
  }
}

TEST(Md5, RotationCountsModulo32) {
  // 33 counts as 1, so the top bit comes round to bit 0: 2 + 1. With a count of 0, a plain shift
  // right by 32 would be undefined.
  EXPECT_EQ(leftRotate(0x80000001, 33), 3U);
  EXPECT_EQ(leftRotate(0x80000001, 0), 0x80000001);
}

}  // namespace
}  // namespace zu
