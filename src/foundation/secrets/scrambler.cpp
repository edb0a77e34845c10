#include "foundation/secrets/scrambler.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <type_traits>

#include "foundation/secrets/crypto.h"
#include "foundation/secrets/secret_array.h"

namespace zu {
namespace {

// Stored files depend on these two.
constexpr std::string_view kDefaultKey = ZU_SCRAMBLER_KEY;
constexpr uint8_t kRoundConstant = 0x9D;

constexpr int kRounds = 32;

static_assert(kDefaultKey.size() == 16, "the scrambler's default key has 16 characters");

// The keyed method: a Feistel network over pairs of units.
template <typename Unit>
class PairMixer {
 public:
  // The caller's key and its terminator lie over the start of the default one.
  explicit PairMixer(const Unit* key) {
    std::copy_n(reinterpret_cast<const uint8_t*>(kDefaultKey.data()), key_.size(), key_.begin());
    if (!key) return;
    const size_t withTerminator = std::char_traits<Unit>::length(key) + 1;
    std::copy_n(key, std::min(withTerminator, key_.size()), key_.begin());
  }

  // The last unit of an odd count is paired with the first.
  void run(std::span<Unit> text, CipherDir direction) const {
    if (text.size() == 1) {
      text[0] ^= key_[0];
      return;
    }
    const size_t pairs = (text.size() + 1) / 2;
    for (size_t pair = 0; pair < pairs; ++pair) {
      if (direction == CipherDir::Encrypt) {
        const size_t first = 2 * pair;
        mix(text[first], text[(first + 1) % text.size()]);
      } else {
        const size_t first = 2 * (pairs - 1 - pair);
        unmix(text[first], text[(first + 1) % text.size()]);
      }
    }
  }

 private:
  using Value = std::make_unsigned_t<Unit>;

  // Each unit of a pair is changed under its own half of the key.
  static constexpr size_t kFirstHalf = 0;
  static constexpr size_t kSecondHalf = 2;

  int roundFunction(Unit other, int round, size_t keyHalf) const {
    const int value = static_cast<Value>(other);
    const auto sum = static_cast<uint8_t>(round * kRoundConstant);
    return ((value << 4) + key_[keyHalf]) ^ (value + sum) ^ ((value >> 5) + key_[keyHalf + 1]);
  }

  void mix(Unit& a, Unit& b) const {
    for (int round = 1; round <= kRounds; ++round) {
      a += roundFunction(b, round, kFirstHalf);
      b += roundFunction(a, round, kSecondHalf);
    }
  }

  void unmix(Unit& a, Unit& b) const {
    for (int round = kRounds; round >= 1; --round) {
      b -= roundFunction(a, round, kSecondHalf);
      a -= roundFunction(b, round, kFirstHalf);
    }
  }

  SecretArray<Value, 4> key_;
};

template <typename Unit>
void complement(std::span<Unit> text, bool keepLines) {
  for (Unit& unit : text) {
    const auto opposite = static_cast<Unit>(~unit);
    if (!keepLines || (unit != '\n' && opposite != '\n')) unit = opposite;
  }
}

template <typename Unit>
void scramble(std::span<Unit> text, ScrambleMethod method, const Unit* key, CipherDir direction) {
  if (method == ScrambleMethod::Keyed) {
    PairMixer<Unit>(key).run(text, direction);
  } else if (method == ScrambleMethod::Complement ||
             method == ScrambleMethod::ComplementKeepingLines) {
    complement(text, method == ScrambleMethod::ComplementKeepingLines);
  }
}

}  // namespace

void encrypt(char* text, uint32_t length, ScrambleMethod method, const char* key) {
  scramble<char>({text, length}, method, key, CipherDir::Encrypt);
}

void decrypt(char* text, uint32_t length, ScrambleMethod method, const char* key) {
  scramble<char>({text, length}, method, key, CipherDir::Decrypt);
}

void encrypt(char16_t* text, uint32_t length, ScrambleMethod method, const char16_t* key) {
  scramble<char16_t>({text, length}, method, key, CipherDir::Encrypt);
}

void decrypt(char16_t* text, uint32_t length, ScrambleMethod method, const char16_t* key) {
  scramble<char16_t>({text, length}, method, key, CipherDir::Decrypt);
}

}  // namespace zu
