#include "foundation/secrets/des.h"

#include <array>
#include <bit>
#include <span>

#include "foundation/core/byte_order.h"
#include "foundation/secrets/des_tables.h"

// During the rounds each half is kept rotated left by one bit. The inputs of the S-boxes 2, 4, 6
// and 8 are then the low six bits of its four bytes, and a further rotation by four bits gives
// those of 1, 3, 5 and 7, so that the expansion costs nothing. A subkey is two words laid out to
// match.

namespace zu {
namespace {

constexpr int kBoxCount = 8;
constexpr int kBoxInputBits = 6;
constexpr int kBoxOutputBits = 4;
constexpr uint32_t kBoxInputMask = (1 << kBoxInputBits) - 1;
constexpr int kKeyHalfBits = 28;
constexpr uint32_t kKeyHalfMask = (1 << kKeyHalfBits) - 1;

constexpr uint64_t permute(uint64_t value, int width, std::span<const uint8_t> positions) {
  uint64_t result = 0;
  for (const int position : positions) result = result << 1 | (value >> (width - position) & 1);
  return result;
}

// What each S-box contributes to the round function, with the permutation already applied.
constexpr auto kCombinedBoxes = [] {
  std::array<std::array<uint32_t, kBoxInputMask + 1>, kBoxCount> boxes{};
  for (int box = 0; box < kBoxCount; ++box) {
    for (uint32_t input = 0; input <= kBoxInputMask; ++input) {
      const uint32_t row = (input >> 4 & 0b10) | (input & 0b01);
      const uint32_t column = input >> 1 & 0b1111;
      const uint64_t output = uint64_t{des::kSBoxes[box][row][column]}
                              << (kBoxCount - 1 - box) * kBoxOutputBits;
      const auto permuted = static_cast<uint32_t>(permute(output, 32, des::kRoundPermutation));
      boxes[box][input] = std::rotl(permuted, 1);
    }
  }
  return boxes;
}();

// Every other S-box from the first, fed from the four bytes of the word. Their outputs share no
// bit.
inline uint32_t substitute(int firstBox, uint32_t word) {
  const auto box = [&](int byte) {
    return kCombinedBoxes[firstBox + 2 * byte][word >> (24 - 8 * byte) & kBoxInputMask];
  };
  return (box(0) | box(1)) + (box(2) | box(3));
}

inline uint32_t roundFunction(uint32_t half, const uint32_t* subkey) {
  return substitute(0, std::rotr(half, 4) ^ subkey[0]) ^ substitute(1, half ^ subkey[1]);
}

// The part of a 48-bit subkey that belongs to every other S-box from the first.
uint32_t subkeyWord(int firstBox, uint64_t subkey) {
  uint32_t word = 0;
  for (int box = firstBox; box < kBoxCount; box += 2) {
    word = word << 8 | (subkey >> (kBoxCount - 1 - box) * kBoxInputBits & kBoxInputMask);
  }
  return word;
}

uint64_t rotateKeyHalves(uint64_t key, int bits) {
  const auto rotate = [bits](uint64_t half) {
    return (half << bits | half >> (kKeyHalfBits - bits)) & kKeyHalfMask;
  };
  return rotate(key >> kKeyHalfBits) << kKeyHalfBits | rotate(key & kKeyHalfMask);
}

// Exchanges the masked bits of `low` with those that lie `shift` places higher in `high`.
inline void exchangeBits(uint32_t& high, uint32_t& low, int shift, uint32_t mask) {
  const uint32_t difference = (high >> shift ^ low) & mask;
  low ^= difference;
  high ^= difference << shift;
}

// The initial permutation transposes the block as a matrix of bits, which takes five exchanges.
inline void initialPermutation(uint32_t& left, uint32_t& right) {
  exchangeBits(left, right, 4, 0x0F0F0F0F);
  exchangeBits(left, right, 16, 0x0000FFFF);
  exchangeBits(right, left, 2, 0x33333333);
  exchangeBits(right, left, 8, 0x00FF00FF);
  exchangeBits(left, right, 1, 0x55555555);
  left = std::rotl(left, 1);
  right = std::rotl(right, 1);
}

inline void finalPermutation(uint32_t& left, uint32_t& right) {
  left = std::rotr(left, 1);
  right = std::rotr(right, 1);
  exchangeBits(left, right, 1, 0x55555555);
  exchangeBits(right, left, 8, 0x00FF00FF);
  exchangeBits(right, left, 2, 0x33333333);
  exchangeBits(left, right, 16, 0x0000FFFF);
  exchangeBits(left, right, 4, 0x0F0F0F0F);
}

}  // namespace

void DESwCBCEncryptor::SetKey(const uint8_t* key, CipherDir direction) {
  SetKeySchedule(key, kDesKeySize, direction);
}

void DESwCBCEncryptor::SetKeySchedule(const uint8_t* key, uint32_t, CipherDir direction) {
  uint64_t halves = permute(loadBigEndian<uint64_t>(key), 64, des::kPermutedChoice1);
  for (size_t round = 0; round < kRounds; ++round) {
    halves = rotateKeyHalves(halves, des::kKeyRotations[round]);
    const uint64_t subkey = permute(halves, 2 * kKeyHalfBits, des::kPermutedChoice2);
    const size_t place = direction == CipherDir::Encrypt ? round : kRounds - 1 - round;
    schedule_[2 * place] = subkeyWord(0, subkey);
    schedule_[2 * place + 1] = subkeyWord(1, subkey);
  }
}

uint64_t DESwCBCEncryptor::transform(uint64_t block) const {
  auto left = static_cast<uint32_t>(block >> 32);
  auto right = static_cast<uint32_t>(block);
  initialPermutation(left, right);
  for (size_t round = 0; round < kRounds; round += 2) {
    left ^= roundFunction(right, &schedule_[2 * round]);
    right ^= roundFunction(left, &schedule_[2 * round + 2]);
  }
  finalPermutation(right, left);  // the last round does not exchange the halves
  return uint64_t{right} << 32 | left;
}

void DESwCBCEncryptor::transform(uint8_t* block) const {
  storeBigEndian(block, transform(loadBigEndian<uint64_t>(block)));
}

ZuStatus DESwCBCEncryptor::ProcessBlock(uint8_t* block, const uint8_t* chain, CipherDir direction) {
  const auto input = loadBigEndian<uint64_t>(block);
  const auto previous = loadBigEndian<uint64_t>(chain);
  storeBigEndian(block, direction == CipherDir::Encrypt ? transform(input ^ previous)
                                                        : transform(input) ^ previous);
  return ZuStatus::Success;
}

ZuStatus DESwCBCEncryptorOracle::ProcessBlock(uint8_t* block, const uint8_t*, CipherDir) {
  const auto incoming = loadNative<uint64_t>(block);
  des_.transform(block);
  xorbuf(block, chainBlock_, kDesBlockSize);
  storeNative(chainBlock_, incoming);
  return ZuStatus::Success;
}

}  // namespace zu
