/*
 * Carries out signed arithmetic on HugeInteger, from sums up to modular powers, over 32-bit limbs
 * with the lowest first. Plus() and Minus() run through the whole limb array, while products and
 * quotients are formed from magnitudes and get their sign afterwards. All division goes through
 * divideLimbs(), and modPow() repeats Times() and BarrettReduction(). An operation that is refused
 * posts an error and yields a default HugeInteger.
 */
#include <algorithm>
#include <array>
#include <bit>

#include "foundation/core/posting.h"
#include "security/huge_integer.h"

namespace zu {
namespace {

// Room for any product, and for any number that has been shifted for a division.
using WideLimbs = std::array<uint32_t, size_t{2} * HugeInteger::kLimbCount>;

HugeInteger refuse(Message reason) {
  addError(reason);
  return {};
}

WideLimbs productOf(ConstLimbs a, ConstLimbs b) {
  WideLimbs product{};
  multiplyLimbs(a, b, product);
  return product;
}

WideLimbs shiftedLeft(ConstLimbs number, int32_t bits) {
  WideLimbs shifted{};
  std::copy(number.begin(), number.end(), shifted.begin());
  shiftLeft(shifted.data(), static_cast<int32_t>(number.size()) + 1, bits);
  return shifted;
}

}  // namespace

struct HugeInteger::Division {
  HugeInteger quotient;
  HugeInteger remainder;
};

HugeInteger HugeInteger::Plus(const HugeInteger& other) const {
  HugeInteger sum;
  uint64_t column = 0;
  for (int32_t i = 0; i < kLimbCount; ++i) {
    // The upper half of the column is the carry. What leaves the last limb is dropped, so a sum
    // wraps.
    column = (column >> kLimbBits) + limbs_[i] + other.limbs_[i];
    sum.limbs_[i] = static_cast<uint32_t>(column);
  }
  sum.trim();
  return sum;
}

HugeInteger HugeInteger::Minus(const HugeInteger& other) const {
  HugeInteger difference;
  int64_t column = 0;
  for (int32_t i = 0; i < kLimbCount; ++i) {
    // The column is signed so that the shift carries a borrow: 0 - 1 stores 0xFFFFFFFF and passes
    // -1 to the next limb.
    column = (column >> kLimbBits) + limbs_[i] - other.limbs_[i];
    difference.limbs_[i] = static_cast<uint32_t>(column);
  }
  difference.trim();
  return difference;
}

HugeInteger HugeInteger::Times(const HugeInteger& other) const {
  const HugeInteger product(productOf(magnitude().limbs(), other.magnitude().limbs()));
  return product.negatedIf(isNegative() != other.isNegative());
}

HugeInteger::Division HugeInteger::divideLimbs(const HugeInteger& dividend,
                                               const HugeInteger& divisor) {
  if (divisor.isZero()) return {refuse(Message::DivisionByZero), {}};
  // With fewer limbs the dividend is the smaller number, so the quotient is zero and the dividend
  // itself remains.
  if (dividend.count_ < divisor.count_) return {{}, dividend};

  WideLimbs quotient{};
  // Long division estimates each quotient limb from the divisor's top limb, which needs its
  // highest bit set: 0x00012345 calls for a shift of 15. Shifting both numbers alike leaves the
  // quotient unchanged.
  const int32_t shift = divisor.count_ == 1 ? 0 : std::countl_zero(divisor.limbs().back());
  WideLimbs work = shiftedLeft(dividend.limbs(), shift);
  // The extra limb takes the bits shifted out at the top. This is a view into work, where the
  // division leaves the remainder, still shifted.
  const Limbs rest = Limbs(work).first(dividend.count_ + 1);
  if (divisor.count_ == 1) {
    divideByLimb(rest, divisor.limbs_[0], quotient);
  } else {
    divideByLimbs(rest, trimmed(shiftedLeft(divisor.limbs(), shift)), quotient);
    shiftRight(rest.data(), divisor.count_, shift);
  }
  return {HugeInteger(quotient), HugeInteger(rest)};
}

void singleByteDivide(const HugeInteger& dividend, const HugeInteger& divisor,
                      HugeInteger& quotient, HugeInteger& remainder) {
  multiByteDivide(dividend, divisor, quotient, remainder);
}

void multiByteDivide(const HugeInteger& dividend, const HugeInteger& divisor, HugeInteger& quotient,
                     HugeInteger& remainder) {
  // Both results are complete before either is assigned, so an output may be the same object as an
  // input.
  const HugeInteger::Division division = HugeInteger::divideLimbs(dividend, divisor);
  quotient = division.quotient;
  remainder = division.remainder;
}

HugeInteger HugeInteger::DividedBy(const HugeInteger& divisor) const {
  return divideLimbs(magnitude(), divisor.magnitude())
      .quotient.negatedIf(isNegative() != divisor.isNegative());
}

HugeInteger HugeInteger::Modulo(const HugeInteger& divisor) const {
  // The remainder takes the sign of the dividend, to match a quotient cut towards zero: -7 by 2
  // gives -3 and -1.
  return divideLimbs(magnitude(), divisor.magnitude()).remainder.negatedIf(isNegative());
}

// Menezes, van Oorschot and Vanstone, Handbook of Applied Cryptography, Algorithm 14.42.
HugeInteger HugeInteger::BarrettReduction(const HugeInteger& x, const HugeInteger& m,
                                          const HugeInteger& mu) {
  const int32_t k = m.count_;
  if (k > kLongestModulus) return refuse(Message::HugeIntegerOutOfRange);
  if (x.count_ > 2 * k) return x.Modulo(m);  // The method does not hold for these.

  const auto lowLimbs = [k](ConstLimbs number) { return HugeInteger(number.first(k + 1)); };
  // Estimates the quotient without dividing. For k = 2, limbs 1 to 3 of x are multiplied by mu,
  // and limbs 3 to 5 of the product are kept. mu must be 2^(64k) divided by m, rounded down; the
  // estimate is then at most 2 too small.
  const WideLimbs scaled = productOf(ConstLimbs(x.limbs_).subspan(k - 1, k + 1), mu.limbs());
  const ConstLimbs estimate = ConstLimbs(scaled).subspan(k + 1, k + 1);
  const HugeInteger multiple = lowLimbs(productOf(estimate, m.limbs()));
  // The true difference is below 3m and fits in k + 1 limbs, so cutting off everything above them
  // loses nothing.
  const HugeInteger rest = lowLimbs(x.Minus(multiple).limbs_);

  // Two subtractions of m would do, but with a wrong mu there would be no end to them.
  return rest.IsLessThan(m) ? rest : rest.Modulo(m);
}

HugeInteger HugeInteger::modPow(const HugeInteger& exponent, const HugeInteger& modulus) const {
  const HugeInteger m = modulus.magnitude();
  if (m.isZero()) return refuse(Message::DivisionByZero);
  if (m.count_ > kLongestModulus) return refuse(Message::HugeIntegerOutOfRange);

  WideLimbs scale{};
  scale[2 * m.limbs().size()] = 1;
  const HugeInteger mu = HugeInteger(scale).DividedBy(m);

  // Not simply one: for a modulus of 1 this gives 0, the right answer for every exponent.
  HugeInteger result = One().Modulo(m);
  HugeInteger square = Modulo(m).magnitude();
  // Takes the exponent from its lowest bit. For 3^5 mod 7 the result becomes 3, the square goes
  // through 2 to 4, and 3 * 4 leaves 5. Once the square is 1, further steps would change nothing.
  for (int32_t i = 0; i < exponent.bitCount() && !square.Equals(One()); ++i) {
    if (exponent.bit(i)) result = BarrettReduction(result.Times(square), m, mu);
    square = BarrettReduction(square.Times(square), m, mu);
  }
  // The loop worked with the magnitude of the base; an odd power of a negative base is negative.
  return result.negatedIf(isNegative() && exponent.bit(0));
}

}  // namespace zu
