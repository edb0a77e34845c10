/*
 * Computes MD5 over a message whose length is counted in bits. MD5() feeds each whole 64-byte
 * block to withBlock(), which folds it into a state of four words, and leaves the remainder to
 * withEnding(), which pads it and runs the last one or two blocks. The state travels by value, so
 * calls share nothing that changes.
 */
#include "security/ciphers/md5.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <functional>

#include "foundation/core/byte_order.h"
#include "foundation/secrets/secret_array.h"

namespace zu {
namespace {

using State = std::array<uint32_t, 4>;

constexpr size_t kBlockSize = 64;
constexpr size_t kLengthSize = sizeof(uint64_t);
constexpr size_t kWordsPerBlock = kBlockSize / sizeof(uint32_t);
constexpr uint8_t kHighestBit = 0x80;

constexpr State kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

// For each step, the integer part of 2^32 * |sin(step + 1)|.
constexpr uint32_t kSines[] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

// A round takes every word of the block once: from the first, by the stride.
struct Round {
  uint32_t (*mix)(uint32_t b, uint32_t c, uint32_t d);
  size_t firstWord;
  size_t stride;
  std::array<uint8_t, 4> rotations;
};

constexpr uint32_t mixF(uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }
constexpr uint32_t mixG(uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }
constexpr uint32_t mixH(uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }
constexpr uint32_t mixI(uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }

constexpr Round kRounds[] = {
    {mixF, 0, 1, {7, 12, 17, 22}},
    {mixG, 1, 5, {5, 9, 14, 20}},
    {mixH, 5, 3, {4, 11, 16, 23}},
    {mixI, 0, 7, {6, 10, 15, 21}},
};

State withBlock(const State& state, const uint8_t* block) {
  State working = state;
  // Runs on through all four rounds without being set back: 4 rounds of 16 steps use up the 64
  // constants.
  const uint32_t* sine = kSines;
  for (const Round& round : kRounds) {
    for (size_t step = 0; step < kWordsPerBlock; ++step) {
      const auto [a, b, c, d] = working;
      // The second round reads words 1, 6, 11, 0, 5 and so on. A stride must be odd to reach all
      // 16 words.
      const size_t index = (round.firstWord + round.stride * step) % kWordsPerBlock;
      const auto word = loadLittleEndian<uint32_t>(block + index * sizeof(uint32_t));
      const uint32_t sum = a + round.mix(b, c, d) + word + *sine++;
      working = {d, b + leftRotate(sum, round.rotations[step % round.rotations.size()]), b, c};
    }
  }
  // Adds the state from before the block, word by word modulo 2^32; without this the steps could
  // be run backwards.
  std::ranges::transform(working, state, working.begin(), std::plus());
  return working;
}

// The rest of the message, one set bit, zeros and the length make one more block, or two.
State withEnding(State state, const uint8_t* rest, uint32_t bitLength) {
  // For 1000 bits this is 125 bytes, of which 61 remain after one whole block.
  const size_t wholeBytes = bitLength / CHAR_BIT % kBlockSize;
  const uint32_t oddBits = bitLength % CHAR_BIT;
  SecretArray<uint8_t, 2 * kBlockSize> ending;
  std::copy_n(rest, wholeBytes, ending.data());
  // With 3 odd bits the mask is 0xE0, which keeps the top three, and the end marker becomes 0x10,
  // the bit right after them. The marker is merged by OR and the gap is never filled, so the array
  // has to start out zeroed.
  if (oddBits != 0) ending[wholeBytes] = rest[wholeBytes] & ~(UINT8_MAX >> oddBits);
  ending[wholeBytes] |= kHighestBit >> oddBits;

  // The comparison is strict because the marker needs a byte of its own: 55 remaining bytes fit in
  // one block with the 8 of the length, while 56 take two.
  const size_t size = wholeBytes + kLengthSize < kBlockSize ? kBlockSize : ending.size();
  storeLittleEndian<uint64_t>(&ending[size - kLengthSize], bitLength);
  for (size_t offset = 0; offset < size; offset += kBlockSize) {
    state = withBlock(state, &ending[offset]);
  }
  return state;
}

}  // namespace

void MD5(const void* message, uint32_t bitLength, void* digest) {
  const auto* in = static_cast<const uint8_t*>(message);
  State state = kInitialState;
  // A 32-bit count of bits limits the message to just under 512 MiB.
  for (size_t blocks = bitLength / CHAR_BIT / kBlockSize; blocks > 0; --blocks) {
    state = withBlock(state, in);
    in += kBlockSize;
  }
  auto* out = static_cast<uint8_t*>(digest);
  for (const uint32_t word : withEnding(state, in, bitLength)) {
    storeLittleEndian(out, word);
    out += sizeof word;
  }
}

uint32_t leftRotate(uint32_t value, uint8_t count) { return std::rotl(value, count); }

}  // namespace zu
