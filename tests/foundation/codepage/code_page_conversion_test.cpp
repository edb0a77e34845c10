/*
 * Compares conversions between code pages with what ICU itself produces, and pins down what a
 * caller gets when the buffer is too small. A helper feeds a text to a conversion piece by piece,
 * going on from the consumed count, and joins the outputs so that they can be compared with the
 * expected whole. The parameterized tests repeat this for the sample texts, while the later ones
 * fix single cases with exact bytes or counts. Converters carry state from call to call, so the
 * pieces of one text have to go through the same converters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/unicode.h"
#include "support/code_pages.h"

namespace zu {
namespace {

using enum ZuConvertReturn;
using test::icuConvert;
using test::icuDecode;
using test::icuEncode;

constexpr size_t kLongerThanThePivot = 4500;

template <typename Text>
int32_t lengthOf(const Text& text) {
  // The conversions take int32_t lengths, and the braced capacity lists below would not compile
  // with a size_t among their elements, since that narrows.
  return static_cast<int32_t>(text.size());
}

// Converts as a caller with a small buffer does: again and again, going on from what was consumed.
// The rest moves each time, and both buffers are exact, for the address sanitizer's sake.
template <typename Unit, typename Text, typename Convert>
std::basic_string<Unit> inPieces(const Text& text, int32_t capacity, Convert convert) {
  std::basic_string<Unit> all;
  // With parentheses this copies the range and deduces char or char16_t from it; braces would make
  // a vector of two iterators.
  std::vector rest(text.begin(), text.end());
  while (!rest.empty()) {
    std::vector<Unit> piece(capacity);
    int32_t written = -1;
    int32_t consumed = -1;
    const ZuConvertReturn result =
        convert(piece.data(), capacity, rest.data(), lengthOf(rest), &written, &consumed);
    // Ok belongs to the call that takes the last of the rest. With 10 units left and 4 consumed,
    // the call has to report OutputTooSmall.
    EXPECT_EQ(result, consumed == lengthOf(rest) ? Ok : OutputTooSmall);
    // The terminator may be missing only when the output fills the buffer. Testing for that first
    // also keeps piece[written] inside the vector.
    EXPECT_TRUE(written == capacity || piece[written] == 0);
    // A call that consumes nothing would be repeated forever. Leaving early makes the joined text
    // too short, so the caller's comparison fails instead of hanging.
    if (consumed == 0) break;
    all.append(piece.data(), written);
    rest = decltype(rest)(rest.begin() + consumed, rest.end());
  }
  return all;
}

// Holds the two converters of one direction for as long as a test needs them. Using one object for
// several texts shows whether state left by one conversion leaks into the next.
struct Converters {
  Converters(CodePage source, CodePage target)
      : from(openConverter(source)), to(openConverter(target)) {}

  std::string convert(std::string_view bytes, int32_t capacity) const {
    // inPieces supplies the six arguments for buffers, lengths and counts; the lambda appends the
    // converters, source first and target second.
    return inPieces<char>(bytes, capacity, [&](auto... arguments) {
      return xoCpgToCpg(arguments..., from.get(), to.get());
    });
  }

  IcuConverter from;
  IcuConverter to;
};

class CodePageConversion : public testing::TestWithParam<test::SampleText> {
 protected:
  const CodePage codePage_ = GetParam().codePage;
  // Reads codePage_, so it has to stay declared after it: members are initialized in the order of
  // their declaration.
  const IcuConverter converter_ = openConverter(codePage_);
  const IcuConverter utf8_ = openConverter(CodePage::Utf8);
};

// The test names come from printing the sample, so what it prints has to be unique and valid as
// part of a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Samples, CodePageConversion,
                         testing::ValuesIn(test::sampleTexts().begin(), test::sampleTexts().end()),
                         testing::PrintToStringParamName());

// Capacity 301 forces many cuts in a long text, and one unit less than the expected length forces
// a cut just before the end. The exact length has to succeed although no room is left for a
// terminator.
TEST_P(CodePageConversion, AgreesWithIcuForEveryTargetAndCapacity) {
  const std::string source = icuEncode(codePage_, GetParam().repeated(kLongerThanThePivot));
  for (const test::SampleText& target : test::sampleTexts()) {
    const Converters converters(codePage_, target.codePage);
    const std::string expected = icuConvert(codePage_, target.codePage, source);
    for (const int32_t capacity : {301, lengthOf(expected) - 1, lengthOf(expected), 100'000}) {
      ASSERT_EQ(converters.convert(source, capacity), expected) << target.label << ' ' << capacity;
    }
  }
}

// Runs all four directions between the code page, UTF-8 and UTF-16 at 192 capacities, so that cuts
// fall at many different places in the characters. A buffer without room for one whole character
// would stop inPieces early, which is why the capacities do not start at 1.
TEST_P(CodePageConversion, GoingOnFromTheConsumedCountLosesNothing) {
  const std::u16string text = GetParam().repeated(60);
  const std::string bytes = icuEncode(codePage_, text);
  const std::string utf8 = icuEncode(CodePage::Utf8, text);
  // One converter serves both directions, because ICU keeps separate states for decoding and
  // encoding in it.
  UConverter* converter = converter_.get();
  // The converter of the code page comes before that of UTF-8 in both directions, unlike in
  // xoCpgToCpg, where the order is source and then target.
  const auto toUtf8 = [&](auto... all) { return xoAnsiToUTF8(all..., converter, utf8_.get()); };
  const auto fromUtf8 = [&](auto... all) { return xoUTF8ToAnsi(all..., converter, utf8_.get()); };
  // The last argument asks for UTF-16 with its bytes swapped; false means the byte order of the
  // machine.
  const auto toUtf16 = [&](auto... all) { return xoAnsiToUCS2(all..., converter, false); };
  const auto fromUtf16 = [&](auto... all) { return xoUCS2ToAnsi(all..., converter, false); };

  for (int32_t capacity = 8; capacity < 200; ++capacity) {
    ASSERT_EQ(inPieces<char>(bytes, capacity, toUtf8), utf8) << capacity;
    ASSERT_EQ(inPieces<char>(utf8, capacity, fromUtf8), bytes) << capacity;
    ASSERT_EQ(inPieces<char16_t>(bytes, capacity, toUtf16), text) << capacity;
    ASSERT_EQ(inPieces<char>(text, capacity, fromUtf16), bytes) << capacity;
  }
}

// Makes a single call that cannot finish, drops the rest, and then converts the whole text with
// the same converters. A shift state or a pending character left over from the cut would spoil
// that second result.
TEST_P(CodePageConversion, AnAbandonedTextIsCutCleanlyAndDoesNotAffectTheNext) {
  const std::string source = icuEncode(codePage_, GetParam().text);
  const Converters converters(codePage_, codePage_);
  // Source and target are the same code page, so the output would be as long as the source and
  // each of these capacities is too small.
  for (int32_t capacity = 1; capacity < lengthOf(source); ++capacity) {
    std::string output(capacity, '?');
    int32_t written = 0;
    int32_t consumed = 0;
    ASSERT_EQ(xoCpgToCpg2(output.data(), capacity, source.data(), lengthOf(source), &written,
                          &consumed, converters.from.get(), converters.to.get()),
              OutputTooSmall);
    const std::u16string got = icuDecode(codePage_, output.substr(0, written));
    EXPECT_TRUE(GetParam().text.starts_with(got)) << capacity;
    // What was written and what was reported as consumed have to describe the same characters, or
    // a caller going on from there would lose or repeat some.
    EXPECT_EQ(got, icuDecode(codePage_, source.substr(0, consumed))) << capacity;
    // At most 8 bytes may stay unused: with a capacity of 20, at least 12 have to be written.
    EXPECT_GT(written, capacity - 9);
    ASSERT_EQ(converters.convert(source, 200), source) << capacity;
  }
}

// The forms with one count report the length of the whole result rather than what they wrote, and
// they reserve room for the terminator. A caller can therefore size a second buffer from a failed
// first call.
TEST_P(CodePageConversion, OneCountFormsTerminateAndTellTheLengthNeeded) {
  std::u16string text = GetParam().repeated(kLongerThanThePivot);
  const std::string bytes = icuEncode(codePage_, text);
  const std::string utf8 = icuEncode(CodePage::Utf8, text);
  UConverter* converter = converter_.get();

  const auto check = [](auto source, const auto& expected, int32_t terminator, auto convert) {
    // For an expected 10 bytes and a terminator of 2, a capacity of 12 is enough, while 11 gives
    // OutputTooSmall and still a needed length of 10.
    const int32_t enough = lengthOf(expected) + terminator;
    for (const int32_t capacity : {1, 30, enough - 1, enough}) {
      std::remove_cvref_t<decltype(expected)> output(capacity, '?');
      int32_t needed = 0;
      EXPECT_EQ(convert(output.data(), capacity, source.data(), lengthOf(source), &needed),
                capacity == enough ? Ok : OutputTooSmall);
      EXPECT_EQ(needed, lengthOf(expected));
      // Finds where the output departs from the expected text. The last unit is left out of the
      // comparison, so end can always be dereferenced; at capacity 1 the range is empty and the
      // single unit has to be zero.
      const auto end =
          std::mismatch(output.begin(), output.end() - 1, expected.begin(), expected.end()).first;
      EXPECT_TRUE(*end == 0) << capacity;
      // A cut may lose up to 8 units to a character that does not fit, besides the one for the
      // terminator. With enough room, nothing but the terminator may follow the text.
      EXPECT_LE(output.end() - end, capacity == enough ? terminator : 9);
    }
  };
  // Text in a code page ends in a zero as wide as its smallest character, so in two bytes where
  // that is a UTF-16 unit.
  const auto zero = static_cast<int32_t>(minCharSize(converter));
  check(bytes, utf8, 1, [&](auto... all) { return xoAnsiToUTF8(all..., converter, utf8_.get()); });
  check(utf8, bytes, zero,
        [&](auto... all) { return xoUTF8ToAnsi(all..., converter, utf8_.get()); });
  check(bytes, text, 1, [&](auto... all) { return xoAnsiToUCS2(all..., converter, false); });
  check(text, bytes, zero, [&](auto... all) { return xoUCS2ToAnsi(all..., converter, false); });
}

TEST_P(CodePageConversion, RandomBytesAreSubstitutedAsIcuDoes) {
  // The seed is fixed and the generator is used without a distribution, whose results could differ
  // between standard libraries, so a failure can be repeated.
  std::mt19937 random(7);
  const Converters converters(codePage_, CodePage::Utf8);
  for (int round = 0; round < 200; ++round) {
    std::string source(1 + random() % 80, '\0');
    for (char& byte : source) byte = static_cast<char>(random());
    // A capacity of 24 cuts many of the outputs, so malformed sequences also have to be
    // substituted correctly across calls.
    ASSERT_EQ(converters.convert(source, 24), icuConvert(codePage_, CodePage::Utf8, source));
  }
}

// The emoji takes two UTF-16 units, at indexes 1998 and 1999, then 1999 and 2000, then 2000 and
// 2001. This moves the pair across a boundary at unit 2000, including the case where its halves
// fall on either side. The output needs at most 2 * 2000 + 4 + 1 = 4005 bytes, so a capacity of
// 9000 never causes a cut of its own.
TEST(Conversion, SurrogatePairSurvivesTheEndOfThePivot) {
  const Converters converters(CodePage::Utf8, test::kGb18030);
  for (size_t before = 1998; before <= 2000; ++before) {
    const std::u16string text = std::u16string(before, u'é') + u"😀z";
    const std::string expected = icuEncode(test::kGb18030, text);
    EXPECT_EQ(converters.convert(icuEncode(CodePage::Utf8, text), 9000), expected);
    const auto fromUtf16 = [&](auto... all) {
      return xoUCS2ToAnsi(all..., converters.to.get(), false);
    };
    EXPECT_EQ(inPieces<char>(text, 9000, fromUtf16), expected);
  }
}

// The rest of this text looks just like its beginning, so the bytes alone cannot tell a new
// attempt from a continuation. The first call passes no counts, hence the caller can only start
// again. An encoder still in its double-byte mode would leave out the opening escape sequence.
TEST(Conversion, SecondAttemptAtARepetitiveTextIsNotTakenForItsRest) {
  const Converters converters(CodePage::Utf8, test::kIso2022Jp);
  const std::u16string text(100, u'日');
  const std::string source = icuEncode(CodePage::Utf8, text);
  char tooSmall[16];
  ASSERT_EQ(xoCpgToCpg(tooSmall, sizeof tooSmall, source.data(), lengthOf(source), nullptr, nullptr,
                       converters.from.get(), converters.to.get()),
            OutputTooSmall);
  EXPECT_EQ(converters.convert(source, 1000), icuEncode(test::kIso2022Jp, text));
}

// The SCSU encoder picks its modes by the characters that follow, so the bytes may depend on where
// the text was cut. The result is therefore decoded and compared as text, not byte by byte.
TEST(Conversion, EncoderThatLooksAheadLosesNothingAtTheCut) {
  constexpr CodePage kScsu{1011};
  const std::u16string text = u"日\x1B語かｱ˩\nかｱaｱ\u0300中\u200D글";
  const Converters converters(CodePage::Utf8, kScsu);
  for (int32_t capacity = 8; capacity < 40; ++capacity) {
    EXPECT_EQ(icuDecode(kScsu, converters.convert(icuEncode(CodePage::Utf8, text), capacity)),
              text);
  }
}

TEST(Conversion, TerminatedUtf16SourceEndsAtAZeroUnitAndTheOutputInTwoZeroBytes) {
  const Converters converters(CodePage::Utf16BE, CodePage::Latin1);
  std::string output(5, '?');
  int32_t consumed = 0;
  // The closing zero unit consists of the last written \0 and the literal's own terminator. The
  // zero byte at the very start must not end the text, because it is half of a unit.
  EXPECT_EQ(xoCpgToCpg(output.data(), 5, "\0a\0b\0", -1, nullptr, &consumed, converters.from.get(),
                       converters.to.get()),
            Ok);
  EXPECT_EQ(output, std::string("ab\0\0?", 5));
  // The two units before the terminator make 4 bytes; the terminator itself is not counted as
  // consumed.
  EXPECT_EQ(consumed, 4);
}

TEST(Conversion, Utf16MayBeSwappedAndLieAtAnOddAddress) {
  const IcuConverter converter = openConverter(test::kWindows1252);
  alignas(char16_t) char storage[9] = {};
  auto* units = reinterpret_cast<char16_t*>(storage + 1);
  int32_t count = 0;

  // Byte 0x80 is the euro sign in this code page, U+20AC, which is stored as 0xAC20 when swapped.
  // The 6 bytes compared next include the zero unit.
  ASSERT_EQ(xoAnsiToUCS2(units, 4, "a\x80", 2, &count, converter.get(), true), Ok);
  EXPECT_EQ(std::memcmp(storage + 1, u"\x6100\xAC20", 6), 0);

  char bytes[4];
  // A length of -3 means a text that ends at its terminator, as -1 does.
  ASSERT_EQ(xoUCS2ToAnsi(bytes, 4, units, -3, &count, nullptr, converter.get(), true), Ok);
  EXPECT_STREQ(bytes, "a\x80");
  // The conversion swaps the source in place and does not swap it back: the units 0x6100 and
  // 0xAC20 have become 0x0061 and 0x20AC. A second call on the same units must not ask for
  // swapping again.
  EXPECT_EQ(std::memcmp(storage + 1, u"a€", 6), 0) << "the source stays swapped";
}

TEST(Conversion, UnusableArgumentsFail) {
  const IcuConverter owner = openConverter(CodePage::Utf8);
  UConverter* utf8 = owner.get();
  char output[4];
  int32_t count = 1;
  EXPECT_EQ(xoUTF8ToAnsi(nullptr, 4, "a", 1, &count, nullptr, utf8, utf8), Failed);
  // The count started at 1, so this shows that a failed call resets it.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(xoCpgToCpg(output, 0, "a", 1, &count, utf8, utf8), Failed);
  // A null source is refused for a length of 1, while the next test accepts it for a length of 0.
  EXPECT_EQ(xoCpgToCpg(output, 4, nullptr, 1, &count, utf8, utf8), Failed);
  // Not every negative length means a terminated text: -2 is refused.
  EXPECT_EQ(xoCpgToCpg(output, 4, "a", -2, &count, utf8, utf8), Failed);
  EXPECT_EQ(xoCpgToCpg(output, 4, "ab", 2, &count, nullptr, utf8), Failed);
}

// Runs each form on an empty text given as a null pointer. All have to return Ok, write a
// terminator and set their count to 0.
TEST(Conversion, NullSourceOfLengthZeroIsAnEmptyText) {
  const IcuConverter owner = openConverter(CodePage::Utf8);
  UConverter* utf8 = owner.get();
  const char* bytes = nullptr;
  char16_t* units = nullptr;
  using Convert = std::function<ZuConvertReturn(char*, int32_t*, int32_t*)>;
  const auto toUnits = [](char* output) { return reinterpret_cast<char16_t*>(output); };
  const struct {
    const char* form;
    // Counted in bytes, so one UTF-16 unit makes 2. xoCpgToCpg ends its output in two zero bytes
    // when it has both counts, but is held to one here when it tells the length needed.
    size_t terminator;
    // False for the forms without a consumed count. Their lambdas ignore the third parameter, so
    // the -1 set by the loop has to survive.
    bool countsTheSource;
    Convert convert;
  } cases[] = {
      {"xoAnsiToUTF8", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return xoAnsiToUTF8(out, 8, bytes, 0, written, consumed, utf8, utf8);
       }},
      {"xoUTF8ToAnsi", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return xoUTF8ToAnsi(out, 8, bytes, 0, written, consumed, utf8, utf8);
       }},
      {"xoUCS2ToAnsi", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return xoUCS2ToAnsi(out, 8, units, 0, written, consumed, utf8, false);
       }},
      {"xoAnsiToUCS2", 2, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return xoAnsiToUCS2(toUnits(out), 4, bytes, 0, written, consumed, utf8, false);
       }},
      {"xoCpgToCpg", 2, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return xoCpgToCpg(out, 8, bytes, 0, written, consumed, utf8, utf8);
       }},
      {"xoCpgToCpg2", 2, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return xoCpgToCpg2(out, 8, bytes, 0, written, consumed, utf8, utf8);
       }},
      {"xoAnsiToUTF8 needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return xoAnsiToUTF8(out, 8, bytes, 0, needed, utf8, utf8);
       }},
      {"xoUTF8ToAnsi needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return xoUTF8ToAnsi(out, 8, bytes, 0, needed, utf8, utf8);
       }},
      {"xoUCS2ToAnsi needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return xoUCS2ToAnsi(out, 8, units, 0, needed, utf8, false);
       }},
      {"xoAnsiToUCS2 needed", 2, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return xoAnsiToUCS2(toUnits(out), 4, bytes, 0, needed, utf8, false);
       }},
      {"xoCpgToCpg needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return xoCpgToCpg(out, 8, bytes, 0, needed, utf8, utf8);
       }},
      {"xoUTF16ToUTF8", 1, false,
       [&](char* out, int32_t* written, int32_t*) {
         return xoUTF16ToUTF8(out, 8, units, 0, written, false);
       }},
      {"xoUTF8ToUTF16", 2, false,
       [&](char* out, int32_t* written, int32_t*) {
         return xoUTF8ToUTF16(toUnits(out), 4, bytes, 0, written, false);
       }},
      {"xoUTF16ToUTF8ReqLen", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return xoUTF16ToUTF8ReqLen(out, 8, units, 0, needed, true);
       }},
      {"xoUTF8ToUTF16ReqLen", 2, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return xoUTF8ToUTF16ReqLen(toUnits(out), 4, bytes, 0, needed, true);
       }},
  };
  for (const auto& [form, terminator, countsTheSource, convert] : cases) {
    // Aligned because some forms write the buffer as char16_t; their capacity of 4 units covers
    // the same 8 bytes.
    alignas(char16_t) char output[8];
    std::memset(output, '?', sizeof output);
    int32_t written = -1;
    int32_t consumed = -1;
    EXPECT_EQ(convert(output, &written, &consumed), Ok) << form;
    EXPECT_EQ(written, 0) << form;
    EXPECT_EQ(consumed, countsTheSource ? 0 : -1) << form;
    EXPECT_EQ(std::string(output, terminator), std::string(terminator, '\0')) << form;
  }
}

}  // namespace
}  // namespace zu
