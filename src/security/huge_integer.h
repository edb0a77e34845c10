#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "security/limbs.h"
#include "security/random_number_generator.h"

namespace zu {

// An integer of 2240 bits in two's complement, which allocates nothing. Sums and differences wrap
// around. An operation that cannot be done posts an error and gives zero. How long an operation
// takes depends on its operands.
class ZU_API HugeInteger : public ZuObject {
 public:
  static constexpr int32_t kLimbCount = 70;
  static constexpr int32_t kByteCount = kLimbCount * sizeof(uint32_t);

  // Twice as many limbs, and one more, must fit.
  static constexpr int32_t kLongestModulus = (kLimbCount - 1) / 2;

  constexpr HugeInteger() = default;

  // Takes the 32 bits as unsigned, unlike the form for 64.
  constexpr explicit HugeInteger(int32_t value) : limbs_{static_cast<uint32_t>(value)} {}
  explicit HugeInteger(int64_t value);

  // Where int64_t is long, a long long would otherwise fit both of these equally well.
  template <std::same_as<long long> Integer>
  explicit HugeInteger(Integer value) : HugeInteger(int64_t{value}) {}

  // The most significant comes first.
  HugeInteger(const uint8_t* bytes, int32_t length);
  HugeInteger(const uint32_t* words, int32_t count);

  static const HugeInteger& One();

  // The significant limbs, the least first. A negative value has all of them.
  ConstLimbs limbs() const { return ConstLimbs(limbs_).first(count_); }
  bool isNegative() const { return static_cast<int32_t>(limbs_.back()) < 0; }
  bool isZero() const { return count_ == 1 && limbs_[0] == 0; }
  int32_t bitCount() const;
  int32_t AsS32() const { return static_cast<int32_t>(limbs_[0]); }

  // Fills the buffer, big-endian and with leading zeros, and gives the count of significant bytes.
  // When they do not fit, it writes nothing and gives -1.
  int32_t Encode(uint8_t* out, int32_t outLength) const;
  ZuStatus Decode(const uint8_t* bytes, int32_t length);

  ZuStatus SetToMaxPositive(int32_t bytes);

  // Below 2 to the power of `bits`; from min to max, both included.
  ZuStatus Randomize(RandomNumberGenerator& random, int32_t bits);
  ZuStatus Randomize(RandomNumberGenerator& random, const HugeInteger& min, const HugeInteger& max);

  bool Equals(const HugeInteger& other) const { return limbs_ == other.limbs_; }
  bool IsLessThan(const HugeInteger& other) const;
  bool IsGreaterThan(const HugeInteger& other) const { return other.IsLessThan(*this); }

  // Within the significant limbs: a left shift adds none, and a right shift brings in zeros.
  HugeInteger& operator<<=(int32_t bits);
  HugeInteger& operator>>=(int32_t bits);

  void Negate() { *this = -*this; }
  HugeInteger operator-() const { return HugeInteger().Minus(*this); }
  HugeInteger Plus(const HugeInteger& other) const;
  HugeInteger Minus(const HugeInteger& other) const;
  HugeInteger Times(const HugeInteger& other) const;

  // The quotient is rounded towards zero, so the remainder has the sign of the dividend.
  HugeInteger DividedBy(const HugeInteger& divisor) const;
  HugeInteger Modulo(const HugeInteger& divisor) const;
  int32_t Modulo(int32_t divisor) const { return Modulo(HugeInteger(divisor)).AsS32(); }

  // x mod m, where m is positive and has k limbs, and mu is 2 to the power of 64k, divided by m.
  static HugeInteger BarrettReduction(const HugeInteger& x, const HugeInteger& m,
                                      const HugeInteger& mu);

  // The result has the sign of the power. The modulus has at most kLongestModulus limbs.
  HugeInteger modPow(const HugeInteger& exponent, const HugeInteger& modulus) const;

 private:
  friend ZU_API void multiByteDivide(const HugeInteger&, const HugeInteger&, HugeInteger&,
                                     HugeInteger&);

  struct Division;

  explicit HugeInteger(ConstLimbs limbs);

  static Division divideLimbs(const HugeInteger& dividend, const HugeInteger& divisor);

  void trim() { count_ = static_cast<int32_t>(trimmed(limbs_).size()); }
  HugeInteger negatedIf(bool condition) const { return condition ? -*this : *this; }
  HugeInteger magnitude() const { return negatedIf(isNegative()); }
  bool bit(int32_t index) const { return (limbs_[index / kLimbBits] >> index % kLimbBits) & 1; }

  std::array<uint32_t, kLimbCount> limbs_{};
  int32_t count_ = 1;  // the limbs above are zero
};

// Divide the limbs as unsigned numbers. Either takes a divisor of any length.
ZU_API void singleByteDivide(const HugeInteger& dividend, const HugeInteger& divisor,
                             HugeInteger& quotient, HugeInteger& remainder);
ZU_API void multiByteDivide(const HugeInteger& dividend, const HugeInteger& divisor,
                            HugeInteger& quotient, HugeInteger& remainder);

}  // namespace zu
