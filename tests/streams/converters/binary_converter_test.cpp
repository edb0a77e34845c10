/*
 * Checks the conversion of raw bytes to bytes, hex digits or UTF-16 hex digits, and the way back.
 * Random values pass through sources cut at odd places into sinks of odd sizes, and the result is
 * compared with encoded(), a plain reference encoder. Sizes come from one seeded Dice, so the
 * order of the draws decides what a run covers. The tests without a parameter cover sizing limits,
 * bad digits, a full disk and failing allocations.
 */
#include "streams/converters/binary_converter.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <memory>

#include "streams/converters/binary_converter_input.h"
#include "streams/temporary_file_sink.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"
#include "support/stream_values.h"
#include "watched_ends.h"

namespace zu {
namespace {

using namespace test;
using testing::ElementsAre;
using Call = Collector::Call;

constexpr int kRounds = 300;

// Widens through char16_t in the host's byte order. The callers pass ASCII only, so a signed char
// cannot turn into a wrong unit.
std::string widened(std::string_view text) {
  const std::u16string units(text.begin(), text.end());
  return {reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t)};
}

std::string encoded(BinaryType type, const std::string& value, bool lowerCase = false) {
  if (type == BinaryType::Bytes) return value;
  std::string text;
  // Where char is signed, a byte such as 0xE9 would otherwise print as FFFFFFE9, of which the
  // array keeps only FF.
  for (const unsigned char byte : value) {
    char digits[3];
    std::snprintf(digits, sizeof digits, lowerCase ? "%02x" : "%02X", byte);
    text += digits;
  }
  return type == BinaryType::Hex ? text : widened(text);
}

class BinaryConverters : public testing::Test {
 protected:
  ErrorCapture errors_;
  TempDirectory folder_;
  ScopedVariable place_{"ZU_TMPDIR", folder_.path()};
};

class EveryBinaryType : public BinaryConverters, public testing::WithParamInterface<BinaryType> {
 protected:
  // Now and then longer than a converter's own buffer.
  std::string anyValue(int round) {
    // Sets the scale for anySize() and cut() too, so it has to run first in a round: longest_
    // starts at 0. Rounds 99, 199 and 299 get the long values. At the smallest scale, 4, a value
    // has 0 to 16 bytes, so empty ones can occur. A WideHex group also takes 4 bytes, so a buffer
    // that holds one can be drawn at any scale.
    longest_ = round % 100 == 99 ? 9000 : dice_.between(4, 12);
    return dice_.bytes(dice_.between(2 * longest_ - 8, 4 * longest_));
  }

  uint32_t anySize() { return dice_.between(1, longest_); }

  // Some of them are empty.
  std::vector<std::string> cut(std::string_view text) {
    std::vector<std::string> pieces;
    // Runs at least once, so even an empty text yields a piece and back() is valid. Past the end
    // of the text, a coin flip decides whether another empty piece follows.
    do {
      text.remove_prefix(pieces.emplace_back(text.substr(0, anySize() - 1)).size());
    } while (!text.empty() || dice_.flip());
    return pieces;
  }

  // A single pass needs a source that can copy.
  ZuDataSource* anySource(std::string_view text, bool singlePass) {
    return singlePass ? sourceOf(text) : new Pieces(cut(text));
  }

  const BinaryType type_ = GetParam();
  // Output bytes for one value byte: 1, 2 or 4. It is computed from type_, which must therefore be
  // declared first.
  const size_t group_ = encoded(type_, "x").size();
  Dice dice_{1};
  uint32_t longest_ = 0;
};

std::string nameOf(const testing::TestParamInfo<BinaryType>& type) {
  return std::array{"Bytes", "Hex", "WideHex"}[type.index];
}

INSTANTIATE_TEST_SUITE_P(, EveryBinaryType,
                         testing::Values(BinaryType::Bytes, BinaryType::Hex, BinaryType::WideHex),
                         nameOf);

TEST_P(EveryBinaryType, OutputIsTheSameThroughAnyBuffersOfAnApplication) {
  Window window;
  ZuBinaryConverter converter;
  ASSERT_OK(converter.init());
  for (int round = 0; round < kRounds; ++round) {
    const std::string value = anyValue(round);
    const std::string expected = encoded(type_, value);
    const bool singlePass = dice_.flip();
    // Half a group is one digit, so the terminator takes 1 byte for Hex and 2 for WideHex. For
    // Bytes, 1 / 2 gives 0 and none is requested.
    const size_t terminator = dice_.flip() ? group_ / 2 : 0;
    ASSERT_OK(converter.reset(anySource(value, singlePass), &window, type_, terminator > 0));
    converter.calculateSinkBytes(value.size(), kUnknownSize);
    std::string output;
    do {
      window.renew(anySize() + terminator);
      converter.setSinglePass(singlePass && dice_.flip());
      ASSERT_OK(converter.resetSink());
      ASSERT_OK(converter.convert());
      // Only whole groups are written. With WideHex, a window of 11 and a terminator of 2, (11 -
      // 2) / 4 * 4 gives 8 bytes, and the terminator follows directly.
      const size_t fitting = (window.size() - terminator) / group_ * group_;
      ASSERT_EQ(window.text(terminator),
                expected.substr(output.size(), fitting) + std::string(terminator, '\0'));
      output += window.text();
      // The announced size shrinks with each buffer and leaves out the terminator.
      ASSERT_EQ(converter.sinkBytes(), expected.size() - output.size());
    } while (window.truncated());
    ASSERT_EQ(output, expected);
  }
}

TEST_P(EveryBinaryType, OutputIsTheSameInChunksOfAnySizeAndAsLongAsAnnounced) {
  for (int round = 0; round < kRounds; ++round) {
    const std::string value = anyValue(round);
    Collector sink(anySize(), dice_.flip());
    ZuTmpFileSink cache(anySize(), true);
    ZuBinaryConverter converter(new Pieces(cut(value)), &sink, type_, true);
    ASSERT_OK(converter.init());
    if (dice_.flip()) {
      ZuDataSource* old = nullptr;
      // The cache reader takes the place of the source, and the old source comes back to the
      // caller, who must delete it.
      ASSERT_OK(converter.calculateSinkBytes(&cache, new ZuTmpFileSource, &old));
      delete old;
      ASSERT_EQ(converter.sinkBytes(), value.size() * group_);
    }
    ASSERT_OK(converter.convert());
    ASSERT_EQ(sink.text(), encoded(type_, value));
    ASSERT_EQ(sink.calls.back(), Call(0, false));
  }
}

TEST_P(EveryBinaryType, InputIsTheSameHoweverItArrives) {
  for (int round = 0; round < kRounds; ++round) {
    const std::string value = anyValue(round);
    // An incomplete group at the very end, up to three bytes for WideHex, must vanish without an
    // error.
    const std::string oddDigit = encoded(type_, "x").substr(0, dice_.between(0, group_ - 1));
    Collector sink(anySize(), dice_.flip());
    auto* source = new ZuMultiMemorySource(anySize());
    ZuBinaryConverterInput converter(source, &sink, type_);
    ASSERT_OK(converter.init());
    const std::vector<std::string> parts = cut(encoded(type_, value, dice_.flip()) + oddDigit);
    for (const std::string& part : parts) {
      ASSERT_OK(source->init());
      ASSERT_OK(source->append(part.data(), part.size()));
      ASSERT_OK(converter.resetSource());
      // Compares addresses, since several parts can have the same content.
      converter.setSinglePass(&part == &parts.back() && dice_.flip());
      ASSERT_OK(converter.convert());
    }
    ASSERT_OK(converter.flushSink());
    ASSERT_EQ(sink.text(), value);
    ASSERT_TRUE(sink.endedOnce());
  }
}

TEST_P(EveryBinaryType, InputInASinglePassStaysInsideTheBuffer) {
  constexpr size_t kGuard = 40;
  ZuMemorySink sink(nullptr, 0, false, true, true);
  ZuBinaryConverterInput converter;
  for (int round = 0; round < kRounds; ++round) {
    const std::string value = anyValue(round);
    const std::string text = encoded(type_, value);
    ASSERT_OK(converter.reset(sourceOf(text), &sink, type_));
    converter.setSinglePass(true);
    std::string output;
    do {
      const uint32_t size = anySize();
      // A write that runs up to 40 bytes past the size given to the sink would spoil these marks.
      std::string buffer(size + kGuard, '#');
      sink.setBuffer(buffer.data(), size);
      ASSERT_OK(converter.resetSink());
      ASSERT_OK(converter.convert());
      ASSERT_EQ(buffer.substr(size), std::string(kGuard, '#'));
      output += buffer.substr(0, sink.written());
      ASSERT_EQ(sink.truncated(), output.size() < value.size());
    } while (sink.truncated());
    ASSERT_EQ(output, value);
  }
}

TEST_P(EveryBinaryType, ResetStartsTheValueAgainFromTheMiddleOfAGroup) {
  const std::string text = encoded(type_, "AB") + encoded(type_, "C").substr(0, group_ - 1);
  Collector sink(64, false);
  ZuBinaryConverterInput converter(sourceOf(text), &sink, type_);
  ASSERT_OK(converter.convert());
  // For Hex the text is 41424. If the lone 4 survived the reset, the second pass would decode 44
  // 14 24; if the first output survived, AB would appear twice.
  ASSERT_OK(converter.reset());
  ASSERT_OK(converter.convert());
  ASSERT_OK(converter.flushSink());
  EXPECT_EQ(sink.text(), "AB");
}

TEST_P(EveryBinaryType, EmptyInputIsOneEmptyDelivery) {
  for (const bool inPlace : {false, true}) {
    Collector sink(8, inPlace);
    ZuBinaryConverterInput converter;
    ASSERT_OK(converter.reset(getEmptyDataSource(), &sink, type_));
    converter.setSourceNotOwned(true);
    converter.setSinglePass(true);
    ASSERT_OK(converter.convert());
    ASSERT_OK(converter.flushSink());
    EXPECT_THAT(sink.calls, ElementsAre(Call(0, false)));
  }
}

TEST_F(BinaryConverters, SizeThatIsUnknownOrBeyond32BitsIsAnnouncedAsUnknown) {
  ZuBinaryConverter converter(nullptr, nullptr, BinaryType::WideHex);
  for (const uint32_t bytes : {kUnknownSize, 1U << 30}) {
    // Clears the result of the previous round, so an unknown left from it cannot pass. 2^30 bytes
    // at 4 each make 2^32, one more than 32 bits can hold.
    converter.setSinkBytes(0);
    converter.calculateSinkBytes(bytes, 5);
    EXPECT_EQ(converter.sinkBytes(), kUnknownSize);
  }
}

TEST_F(BinaryConverters, BadDigitFailsTheValueAndDeliversNothing) {
  // U+0134 has the low byte 0x34, the digit 4, so a decoder that looked at low bytes alone would
  // accept this as 4141.
  const std::u16string beyondLatin1 = u"41\u01341";
  const struct {
    BinaryType type;
    std::vector<std::string> pieces;
  } cases[] = {
      {BinaryType::Hex, {"4", "1G0"}},
      {BinaryType::Hex, {"414", " 42"}},
      {BinaryType::WideHex, {widened("41x2")}},
      {BinaryType::WideHex, {{reinterpret_cast<const char*>(beyondLatin1.data()), 8}}},
  };
  for (const auto& [type, pieces] : cases) {
    Collector sink;
    ZuBinaryConverterInput converter(new Pieces(pieces), &sink, type);
    EXPECT_FAILS(converter.convert());
    EXPECT_EQ(errors_.lastSqlState(), "22018");
    EXPECT_THAT(errors_.take(), ElementsAre(Message::InvalidHexDigit));
    // The failure is remembered: ending the value fails as well, and the good byte 0x41 that
    // begins each case stays out of the sink.
    EXPECT_FAILS(converter.flushSink());
    EXPECT_THAT(errors_.take(), ElementsAre(Message::ConversionFailed));
    EXPECT_THAT(sink.calls, testing::IsEmpty());
  }
}

TEST_F(BinaryConverters, SizingOnAFullDiskFailsAndLeavesTheEndsAsTheyWere) {
  Collector sink;
  ZuTmpFileSink cache(4, true);
  ZuTmpFileSource cached;
  ZuBinaryConverter converter(sourceOf("0123456789"), &sink, BinaryType::Hex);
  ZuDataSource* old = nullptr;
  {
    const FullDisk disk(5);
    EXPECT_FAILS(converter.calculateSinkBytes(&cache, &cached, &old));
  }
  EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull));
  // After a failure it is the unused reader that comes back. The original source stays in place,
  // so reset() can run the value again.
  EXPECT_EQ(old, &cached);
  EXPECT_THAT(folder_.list(), testing::IsEmpty());

  ASSERT_OK(converter.reset());
  ASSERT_OK(converter.convert());
  EXPECT_EQ(sink.text(), "30313233343536373839");
}

TEST_F(BinaryConverters, ReportEveryFailedAllocation) {
  forEachFailingAllocation([] {
    ZuTmpFileSink text(5, true);
    ZuMemorySource value("0123456789", 10);
    ZuBinaryConverter out(&value, &text, BinaryType::WideHex);
    out.setSourceNotOwned(true);
    ZU_TRY(out.convert());

    auto source = std::make_unique<ZuTmpFileSource>();
    if (!source) return ZuStatus::Failure;
    ZU_TRY(text.getDataSource(source.get()));
    ZuMultiMemorySink bytes(4, false, true);
    ZuBinaryConverterInput in;
    // release() hands the source over, as the converter owns it from here on.
    ZU_TRY(in.reset(source.release(), &bytes, BinaryType::WideHex));
    ZU_TRY(in.convert());
    ZU_TRY(in.flushSink());
    EXPECT_EQ(contentsOf(bytes.contents()), "0123456789");
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
