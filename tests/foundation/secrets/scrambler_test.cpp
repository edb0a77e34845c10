/*
 * Pins the output of the scrambling methods for 8-bit and 16-bit text, and the CRC-32 routine.
 * Most checks go through scrambled(), which also decrypts its result and compares it with the
 * input.
 */
#include "foundation/secrets/scrambler.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/secrets/crc32.h"

namespace zu {
namespace {

using enum ScrambleMethod;

template <typename Unit>
std::basic_string<Unit> scrambled(const Unit* plain, ScrambleMethod method,
                                  const Unit* key = nullptr) {
  // Takes the text up to its terminator, but the scrambled result may contain zeros, so expected
  // values with a zero inside need an explicit length.
  std::basic_string<Unit> text = plain;
  encrypt(text.data(), text.size(), method, key);
  std::basic_string<Unit> restored = text;
  decrypt(restored.data(), restored.size(), method, key);
  EXPECT_EQ(restored, plain);
  return text;
}

TEST(Scrambler, ComplementsAllOrAllButLineBreaks) {
  EXPECT_EQ(scrambled("a\n\xF5", Complement), "\x9E\xF5\n");
  // 0xF5 is the complement of the line break 0x0A. Complementing it would create a line break that
  // decryption then keeps, so it stays as it is; 0xFFF5 is the 16-bit counterpart.
  EXPECT_EQ(scrambled("a\n\xF5", ComplementKeepingLines), "\x9E\n\xF5");
  EXPECT_EQ(scrambled(u"\xF5\n\xFFF5", ComplementKeepingLines), u"\xFF0A\n\xFFF5");
  // An unknown method leaves the text unchanged.
  EXPECT_EQ(scrambled("abc", ScrambleMethod{4}), "abc");
}

// Files depend on these values, which were computed by a separate program.
TEST(Scrambler, KeyedMethodKeepsItsFormat) {
  EXPECT_EQ(scrambled("caf\xE9!", Keyed, "k\xE9y1"), std::string("\xCD\x3B\x55\x00\x57", 5));
  EXPECT_EQ(scrambled(u"caf\xE9!", Keyed, u"k\xE9y1 and more than is used"),
            u"\x41AC\x4FC0\x81A6\x5ECE\xC9E9");
  EXPECT_EQ(scrambled("a", Keyed, " "), "A");

  // The built-in key is a build setting: a build with another one could not read these.
  EXPECT_EQ(scrambled("caf\xE9!", Keyed), "\xF6\xD4\xDC\xE1\xCA");
  EXPECT_EQ(scrambled(u"caf\xE9!", Keyed), u"\x2258\xA5D3\x6C94\x0699\x1AE4");
  EXPECT_EQ(scrambled("abcd", Keyed, "x"), "\xF8\xA6\x45\xDB");  // the key's end is built in
  EXPECT_EQ(scrambled("a", Keyed), "\x10");
}

TEST(Scrambler, KeyedMethodRestoresEveryLengthUnderShortKeysAndTheDefault) {
  for (const char* text : {"a", "ab", "abc", "abcd", "abcde"}) {
    EXPECT_NE(scrambled(text, Keyed), text);
    EXPECT_NE(scrambled(text, Keyed, "!?"), scrambled(text, Keyed));
  }
  EXPECT_EQ(scrambled("", Keyed), "");
}

TEST(Crc32, GivesThePublishedCheckValueInPieces) {
  // The caller supplies the starting value of all ones and the final complement; the raw result of
  // one piece is the start of the next.
  EXPECT_EQ(~updateCRC32(updateCRC32(UINT32_MAX, "1234", 4), "56789", 5), 0xCBF43926);
}

}  // namespace
}  // namespace zu
