#include "security/limbs.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace zu {
namespace {

constexpr uint64_t join(uint32_t high, uint32_t low) { return uint64_t{high} << kLimbBits | low; }
constexpr uint32_t highOf(uint64_t value) { return static_cast<uint32_t>(value >> kLimbBits); }
constexpr uint32_t lowOf(uint64_t value) { return static_cast<uint32_t>(value); }

uint32_t limbOrZero(ConstLimbs number, int32_t index) {
  return index >= 0 && index < std::ssize(number) ? number[index] : 0;
}

// The quotient of the window, which is one limb longer than the divisor, or else one too much.
uint32_t estimateQuotient(ConstLimbs window, ConstLimbs divisor) {
  const size_t top = divisor.size() - 1;
  const uint64_t head = join(window[top + 1], window[top]);
  uint64_t estimate = std::min<uint64_t>(head / divisor[top], UINT32_MAX);
  uint64_t rest = head - estimate * divisor[top];
  while (highOf(rest) == 0 && estimate * divisor[top - 1] > join(lowOf(rest), window[top - 1])) {
    --estimate;
    rest += divisor[top];
  }
  return lowOf(estimate);
}

// False when the window has gone below zero.
bool subtractMultiple(Limbs window, ConstLimbs divisor, uint32_t factor) {
  uint32_t borrow = 0;
  for (size_t i = 0; i < divisor.size(); ++i) {
    const uint64_t owed = uint64_t{divisor[i]} * factor + borrow;
    borrow = highOf(owed) + (window[i] < lowOf(owed));
    window[i] -= lowOf(owed);
  }
  return std::exchange(window.back(), window.back() - borrow) >= borrow;
}

// The sum is one limb longer than the number, and a carry out of that limb is lost.
void addMultiple(Limbs sum, ConstLimbs number, uint32_t factor) {
  uint32_t carry = 0;
  for (size_t i = 0; i < number.size(); ++i) {
    const uint64_t column = uint64_t{number[i]} * factor + sum[i] + carry;
    sum[i] = lowOf(column);
    carry = highOf(column);
  }
  sum.back() += carry;
}

}  // namespace

uint32_t Crop(uint32_t value, uint32_t bits) {
  return bits < kLimbBits ? value & ((1U << bits) - 1) : value;
}

uint32_t Parity(uint32_t value) { return std::popcount(value) % 2; }

uint32_t BytePrecision(uint32_t value) { return (BitPrecision(value) + CHAR_BIT - 1) / CHAR_BIT; }

uint32_t BitPrecision(uint32_t value) { return std::bit_width(value); }

int32_t shiftLeft(uint32_t* words, int32_t capacity, int32_t bits) {
  const Limbs number(words, std::max(capacity, 0));
  for (int32_t i = capacity; bits > 0 && i > 0; --i) {
    const int32_t source = i - 1 - bits / kLimbBits;
    const uint64_t pair = join(limbOrZero(number, source), limbOrZero(number, source - 1));
    number[i - 1] = highOf(pair << bits % kLimbBits);
  }
  return static_cast<int32_t>(trimmed(number).size());
}

int32_t shiftRight(uint32_t* words, int32_t count, int32_t bits) {
  const Limbs number(words, std::max(count, 0));
  for (int32_t i = 0; bits > 0 && i < count; ++i) {
    const int32_t source = i + bits / kLimbBits;
    const uint64_t pair = join(limbOrZero(number, source + 1), limbOrZero(number, source));
    number[i] = lowOf(pair >> bits % kLimbBits);
  }
  return static_cast<int32_t>(trimmed(number).size());
}

ConstLimbs trimmed(ConstLimbs number) {
  while (number.size() > 1 && number.back() == 0) number = number.first(number.size() - 1);
  return number;
}

void multiplyLimbs(ConstLimbs a, ConstLimbs b, Limbs product) {
  for (size_t i = 0; i < b.size(); ++i) addMultiple(product.subspan(i, a.size() + 1), a, b[i]);
}

void divideByLimb(Limbs dividend, uint32_t divisor, Limbs quotient) {
  uint32_t rest = 0;
  for (size_t i = dividend.size(); i-- > 0;) {
    const uint64_t head = join(rest, std::exchange(dividend[i], 0));
    quotient[i] = lowOf(head / divisor);
    rest = lowOf(head % divisor);
  }
  dividend[0] = rest;
}

// Knuth, The Art of Computer Programming, 4.3.1, Algorithm D.
void divideByLimbs(Limbs dividend, ConstLimbs divisor, Limbs quotient) {
  for (size_t i = dividend.size() - divisor.size(); i-- > 0;) {
    const Limbs window = dividend.subspan(i, divisor.size() + 1);
    quotient[i] = estimateQuotient(window, divisor);
    if (!subtractMultiple(window, divisor, quotient[i])) {
      --quotient[i];
      addMultiple(window, divisor, 1);
    }
  }
}

}  // namespace zu
