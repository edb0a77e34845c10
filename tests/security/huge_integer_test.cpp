/*
 * Checks signed integers of up to 70 limbs of 32 bits, in two's complement, and the random numbers
 * that go with them. The fixture converts random operands to OpenSSL's BIGNUM and computes each
 * expected result in expected_, so the BN call has to come before isExpected. The other tests fix
 * the order of limbs and bytes, the loss of bits in shifts, and the errors for values out of
 * range.
 */
#include "security/huge_integer.h"

#include <gmock/gmock.h>
#include <openssl/bn.h>

#include <ctime>
#include <random>
#include <set>

#include "support/bytes.h"
#include "support/error_capture.h"

namespace zu {
namespace {

using ::testing::ElementsAre;
using Bignum = Owned<BIGNUM, BN_free>;

HugeInteger number(int64_t value) { return HugeInteger(value); }

std::vector<uint32_t> limbsOf(const HugeInteger& value) {
  return {value.limbs().begin(), value.limbs().end()};
}

// Limbs at the edges of their range are common here: they lead into the rare steps of a division.
HugeInteger randomOperand(std::mt19937& random, uint32_t mostLimbs) {
  constexpr uint32_t kEdges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
  std::vector<uint32_t> words(1 + random() % mostLimbs);
  for (uint32_t& word : words) {
    word = random() % 4 ? kEdges[random() % std::size(kEdges)] : random();
  }
  const HugeInteger value(words.data(), static_cast<int32_t>(words.size()));
  return random() % 2 ? value : -value;
}

Bignum toBignum(const HugeInteger& value) {
  // Encode gets the magnitude and fills the whole buffer, zeros first, which is the big-endian
  // form that BN_bin2bn reads. The sign is carried over separately.
  uint8_t bytes[HugeInteger::kByteCount];
  (value.isNegative() ? -value : value).Encode(bytes, sizeof bytes);
  Bignum result(BN_bin2bn(bytes, sizeof bytes, nullptr));
  BN_set_negative(result.get(), value.isNegative());
  return result;
}

class HugeIntegerAgainstBignum : public ::testing::Test {
 protected:
  bool isExpected(const HugeInteger& value) const {
    return BN_cmp(toBignum(value).get(), expected_.get()) == 0;
  }

  std::mt19937 random_{7};
  Owned<BN_CTX, BN_CTX_free> context_{BN_CTX_new()};
  Bignum expected_{BN_new()};
};

TEST_F(HugeIntegerAgainstBignum, ArithmeticAndOrderAgree) {
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    // At most 69 of the 70 limbs are filled, which leaves room for the carry and sign of a sum.
    // Both operands can be long in rounds 1, 5, 9 and so on; even rounds stay within 5 and 3
    // limbs.
    const HugeInteger a = randomOperand(random_, round % 2 ? 69 : 5);
    const HugeInteger b = randomOperand(random_, round % 4 == 1 ? 69 : 3);
    const Bignum x = toBignum(a);
    const Bignum y = toBignum(b);
    ASSERT_EQ(a.IsGreaterThan(b) - a.IsLessThan(b), BN_cmp(x.get(), y.get()));

    BN_add(expected_.get(), x.get(), y.get());
    ASSERT_TRUE(isExpected(a.Plus(b)));
    BN_sub(expected_.get(), x.get(), y.get());
    ASSERT_TRUE(isExpected(a.Minus(b)));
    BN_mul(expected_.get(), x.get(), y.get(), context_.get());
    // A product of 2240 bits or more leaves no room for the sign in 70 limbs, so Times is not
    // asked for it.
    ASSERT_TRUE(BN_num_bits(expected_.get()) >= 2240 || isExpected(a.Times(b)));

    if (b.isZero()) continue;
    // BN_div rounds toward zero and gives the remainder the sign of the dividend: -7 by 2 is -3,
    // remainder -1.
    BN_div(expected_.get(), nullptr, x.get(), y.get(), context_.get());
    ASSERT_TRUE(isExpected(a.DividedBy(b)));
    BN_div(nullptr, expected_.get(), x.get(), y.get(), context_.get());
    ASSERT_TRUE(isExpected(a.Modulo(b)));
  }
}

TEST_F(HugeIntegerAgainstBignum, PowersAgree) {
  for (int round = 0; round < 200; ++round) {
    const HugeInteger base = randomOperand(random_, 69);
    const HugeInteger exponent(static_cast<int64_t>(round % 10 ? random_() : round / 10));
    const HugeInteger modulus =
        randomOperand(random_, round % 2 ? HugeInteger::kLongestModulus : 2);
    if (modulus.isZero()) continue;

    const Bignum magnitude = toBignum(base.isNegative() ? -base : base);
    const Bignum m = toBignum(modulus.isNegative() ? -modulus : modulus);
    BN_mod_exp(expected_.get(), magnitude.get(), toBignum(exponent).get(), m.get(), context_.get());
    // The power was taken of the magnitude, and its sign follows as in a truncating division:
    // (-2)^3 modulo 5 is -3. Oddness is tested against 0 because a negative odd number leaves -1.
    BN_set_negative(expected_.get(), base.isNegative() && exponent.AsS32() % 2 != 0);
    ASSERT_TRUE(isExpected(base.modPow(exponent, modulus))) << round;
  }
}

TEST(HugeInteger, IsBuiltFromNumbersWordsAndBytes) {
  EXPECT_TRUE(HugeInteger(-1LL).Equals(-HugeInteger::One()));
  EXPECT_TRUE(number(0).Equals(HugeInteger()));
  // A 32-bit -1 becomes a single limb, while the 64-bit -1 below extends its sign through all 70.
  EXPECT_THAT(limbsOf(HugeInteger(int32_t{-1})), ElementsAre(0xFFFFFFFF));
  EXPECT_THAT(limbsOf(number(0x500000007)), ElementsAre(7, 5));
  EXPECT_EQ(limbsOf(number(-1)), std::vector<uint32_t>(70, 0xFFFFFFFF));
  EXPECT_THAT(limbsOf(-HugeInteger::One().Minus(number(2))), ElementsAre(1));

  const uint32_t words[] = {0, 8, 9};
  EXPECT_THAT(limbsOf(HugeInteger(words, 3)), ElementsAre(9, 8));

  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  HugeInteger value(bytes, 5);
  EXPECT_THAT(limbsOf(value), ElementsAre(0x02030405, 1));
  test::Bytes encoded(8, 0xEE);
  // The result counts the 5 significant bytes, yet all 8 are written, zeros first.
  EXPECT_EQ(value.Encode(encoded.data(), 8), 5);
  EXPECT_EQ(test::toHex(encoded), "0000000102030405");

  ASSERT_OK(value.SetToMaxPositive(5));
  EXPECT_THAT(limbsOf(value), ElementsAre(0xFFFFFFFF, 0x7F));
  ASSERT_OK(value.SetToMaxPositive(280));
  // 2^2239 - 1 plus 1 wraps round to the least value, -2^2239. It is its own negation, so a
  // division that works on magnitudes has to cope with one that still looks negative.
  const HugeInteger least = value.Plus(HugeInteger::One());
  EXPECT_TRUE(least.isNegative());
  EXPECT_TRUE(least.DividedBy(number(2)).Times(number(2)).Equals(least));
}

TEST(HugeInteger, ShiftsStayWithinTheSignificantLimbs) {
  HugeInteger value = number(0x180000001);
  EXPECT_THAT(limbsOf(value <<= 4), ElementsAre(0x10, 0x18));
  // Bits shifted beyond the two limbs in use are lost: 0x10 moves up as 0x20, and 0x18 falls off
  // the end.
  EXPECT_THAT(limbsOf(value <<= 33), ElementsAre(0, 0x20));
  EXPECT_THAT(limbsOf(value >>= 6), ElementsAre(0x80000000));
  EXPECT_THAT(limbsOf(value <<= 1), ElementsAre(0));

  uint32_t words[] = {0x80000001, 0, 0, 0};
  // Bit 0 goes to bit 33 and bit 31 to bit 64, so 3 limbs are significant afterwards.
  EXPECT_EQ(shiftLeft(words, 4, 33), 3);
  EXPECT_THAT(words, ElementsAre(0, 2, 1, 0));
  EXPECT_EQ(shiftRight(words, 4, INT32_MAX), 1);
}

TEST(HugeInteger, BarrettReductionEndsEvenWithAWrongFactor) {
  const HugeInteger x = number(INT64_MAX);
  // A factor of zero makes the estimated quotient zero. Bringing x below 7 by single subtractions
  // would then take about 1.3 * 10^18 steps, so the reduction must end some other way.
  EXPECT_EQ(HugeInteger::BarrettReduction(x, number(7), {}).AsS32(), INT64_MAX % 7);
}

TEST(HugeInteger, RefusesWhatItCannotHold) {
  test::ErrorCapture errors;
  const test::Bytes ones(281, 0xFF);
  const uint32_t words[71] = {};
  // These 141 bytes take 36 limbs. The square needs 2256 bits, and as a modulus the number is over
  // the limit as well.
  const HugeInteger wide(ones.data(), 35 * 4 + 1);
  const HugeInteger five = number(5);

  for (const HugeInteger& result :
       {five.DividedBy({}), five.Modulo(HugeInteger()), five.modPow(five, {})}) {
    EXPECT_TRUE(result.isZero());
  }
  EXPECT_EQ(errors.take(), std::vector(3, Message::DivisionByZero));

  for (const HugeInteger& result : {wide.Times(wide), five.modPow(five, wide),
                                    HugeInteger(words, 71), HugeInteger(ones.data(), 281)}) {
    EXPECT_TRUE(result.isZero());
  }
  HugeInteger value;
  RandomNumberGenerator random;
  EXPECT_FAILS(value.SetToMaxPositive(281));
  EXPECT_FAILS(value.Randomize(random, 2240));
  EXPECT_FAILS(value.Randomize(random, five, {}));
  EXPECT_EQ(errors.take(), std::vector(7, Message::HugeIntegerOutOfRange));

  uint8_t byte = 0xEE;
  EXPECT_EQ(number(256).Encode(&byte, 1), -1);
  EXPECT_EQ(byte, 0xEE);
  EXPECT_THAT(errors.take(), ElementsAre(Message::HugeIntegerTooLong));
}

TEST(RandomNumberGenerator, FoldsTheMinimalStandardSequenceOfTheTime) {
  time_t seed = 0;
  RandomNumberGenerator random;
  // The generator seeds itself from the clock, so it is made again until the second is the same
  // before and after. Otherwise the model below could start from another seed.
  do {
    seed = std::time(nullptr);
    random = {};
  } while (std::time(nullptr) != seed);

  std::minstd_rand model(static_cast<uint32_t>(seed));
  const auto nextByte = [&] {
    const auto state = model();
    // The four bytes of the state are folded into one by XOR. A random bit costs a whole step too,
    // being the parity of such a byte.
    return static_cast<uint8_t>(state ^ state >> 8 ^ state >> 16 ^ state >> 24);
  };
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(random.GenerateByte(), nextByte());
    ASSERT_EQ(random.GenerateBit(), std::popcount(nextByte()) % 2U);
  }
}

TEST(RandomNumberGenerator, RangesIncludeBothEndsAndNothingBeyond) {
  RandomNumberGenerator random;
  EXPECT_EQ(random.GenerateU32(10, 10), 10U);
  std::set<uint32_t> words;
  std::set<int32_t> values;
  HugeInteger value;
  for (int i = 0; i < 300; ++i) {
    words.insert(random.GenerateU32(254, 256));
    ASSERT_OK(value.Randomize(random, number(-1), number(1)));
    values.insert(value.AsS32());
  }
  EXPECT_THAT(words, ElementsAre(254, 255, 256));
  EXPECT_THAT(values, ElementsAre(-1, 0, 1));
}

}  // namespace
}  // namespace zu
