#include "security/huge_integer.h"

#include <algorithm>
#include <climits>

#include "foundation/core/immortal.h"
#include "foundation/core/posting.h"

namespace zu {
namespace {

constexpr int32_t kLimbBytes = sizeof(uint32_t);
constexpr int32_t kNotEncoded = -1;

constinit const Immortal<HugeInteger> kOne(int32_t{1});

ZuStatus checkRange(int32_t value, int32_t least, int32_t most) {
  return value >= least && value <= most ? ZuStatus::Success : fail(Message::HugeIntegerOutOfRange);
}

// Where in its limb a byte lies, counted from the least significant.
int32_t shiftOfByte(int32_t index) { return index % kLimbBytes * CHAR_BIT; }

}  // namespace

HugeInteger::HugeInteger(int64_t value) {
  if (value < 0) limbs_.fill(UINT32_MAX);
  limbs_[0] = static_cast<uint32_t>(value);
  limbs_[1] = static_cast<uint32_t>(value >> kLimbBits);
  trim();
}

HugeInteger::HugeInteger(const uint8_t* bytes, int32_t length) {
  static_cast<void>(Decode(bytes, length));
}

HugeInteger::HugeInteger(const uint32_t* words, int32_t count) {
  if (failed(checkRange(count, 0, kLimbCount))) return;
  std::reverse_copy(words, words + count, limbs_.begin());
  trim();
}

HugeInteger::HugeInteger(ConstLimbs limbs) {
  limbs = trimmed(limbs);
  if (failed(checkRange(static_cast<int32_t>(limbs.size()), 0, kLimbCount))) return;
  std::copy(limbs.begin(), limbs.end(), limbs_.begin());
  trim();
}

const HugeInteger& HugeInteger::One() { return kOne.value; }

int32_t HugeInteger::bitCount() const {
  return (count_ - 1) * kLimbBits + static_cast<int32_t>(BitPrecision(limbs().back()));
}

int32_t HugeInteger::Encode(uint8_t* out, int32_t outLength) const {
  const int32_t length = (bitCount() + CHAR_BIT - 1) / CHAR_BIT;
  if (outLength < length) {
    addError(Message::HugeIntegerTooLong) << length << outLength;
    return kNotEncoded;
  }
  std::fill_n(out, outLength - length, 0);
  for (int32_t i = 0; i < length; ++i) {
    out[outLength - 1 - i] = static_cast<uint8_t>(limbs_[i / kLimbBytes] >> shiftOfByte(i));
  }
  return length;
}

ZuStatus HugeInteger::Decode(const uint8_t* bytes, int32_t length) {
  *this = {};
  ZU_TRY(checkRange(length, 0, kByteCount));
  for (int32_t i = 0; i < length; ++i) {
    limbs_[i / kLimbBytes] |= uint32_t{bytes[length - 1 - i]} << shiftOfByte(i);
  }
  trim();
  return ZuStatus::Success;
}

ZuStatus HugeInteger::SetToMaxPositive(int32_t bytes) {
  *this = {};
  ZU_TRY(checkRange(bytes, 1, kByteCount));
  const int32_t bits = bytes * CHAR_BIT - 1;
  std::fill_n(limbs_.begin(), bits / kLimbBits, UINT32_MAX);
  limbs_[bits / kLimbBits] = Crop(UINT32_MAX, bits % kLimbBits);
  trim();
  return ZuStatus::Success;
}

ZuStatus HugeInteger::Randomize(RandomNumberGenerator& random, int32_t bits) {
  *this = {};
  ZU_TRY(checkRange(bits, 0, kLimbCount * kLimbBits - 1));
  const int32_t length = bits / CHAR_BIT + 1;
  uint8_t bytes[kByteCount];
  random.GenerateBlock(bytes, length);
  bytes[0] = static_cast<uint8_t>(Crop(bytes[0], bits % CHAR_BIT));
  return Decode(bytes, length);
}

ZuStatus HugeInteger::Randomize(RandomNumberGenerator& random, const HugeInteger& min,
                                const HugeInteger& max) {
  const HugeInteger range = max.Minus(min);
  if (max.IsLessThan(min) || range.isNegative()) {
    *this = {};
    return fail(Message::HugeIntegerOutOfRange);
  }
  HugeInteger offset;
  do {
    ZU_TRY(offset.Randomize(random, range.bitCount()));
  } while (offset.IsGreaterThan(range));
  *this = min.Plus(offset);
  return ZuStatus::Success;
}

bool HugeInteger::IsLessThan(const HugeInteger& other) const {
  if (isNegative() != other.isNegative()) return isNegative();
  return std::lexicographical_compare(limbs_.rbegin(), limbs_.rend(), other.limbs_.rbegin(),
                                      other.limbs_.rend());
}

HugeInteger& HugeInteger::operator<<=(int32_t bits) {
  count_ = shiftLeft(limbs_.data(), count_, bits);
  return *this;
}

HugeInteger& HugeInteger::operator>>=(int32_t bits) {
  count_ = shiftRight(limbs_.data(), count_, bits);
  return *this;
}

}  // namespace zu
