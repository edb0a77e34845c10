/*
 * Checks converters that take a value from one code page to another while reading it from a block
 * or a temporary store, or while writing it to one. The sample cases cut each value at random
 * places, and whatever the cuts, the joined output must equal ICU's conversion of the whole.
 * Reading goes on until a call reports that nothing is left; writing ends with a flush, and only
 * then is the total compared. The later tests cover lengths still to come, resets, and failures of
 * input, disk and memory.
 */
#include "streams/converters/temporary_file_converter.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

#include "character_cases.h"
#include "foundation/storage/temporary_store.h"
#include "streams/block_temporary_file.h"
#include "streams/memory_file.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"
#include "support/stream_values.h"

namespace zu {
namespace {

using namespace std::string_literals;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint16_t kCacheSize = 4096;

std::string textOf(std::span<const uint8_t> bytes, int32_t length) {
  return {bytes.begin(), bytes.begin() + length};
}

class TmpFileConverter : public testing::Test {
 protected:
  // Reads the value in buffers of random sizes, of which some are terminated.
  void expectReads(BasicTmpFileConverter&& converter, CharacterCase& one) {
    std::string output;
    // Stops on a failure too: a converter that went on reporting more after the last byte would
    // fail the check on it below and so leave the loop.
    for (bool more = true; more && !HasFailure();) {
      std::vector<uint8_t> buffer(one.nextSize(), '#');
      const bool terminate = one.random() % 4 != 0;
      int32_t written = 0;
      ASSERT_OK(converter.convert(buffer.data(), buffer.size(), terminate, &written, &more));
      // Taken before the new bytes are added. An unterminated call may fill its buffer to the last
      // byte and split a character, and a terminated call that starts inside one need not end
      // whole.
      const bool startsWhole = one.endsWhole(output);
      output += textOf(buffer, written);
      EXPECT_EQ(more, output.size() < one.expected.size());
      EXPECT_EQ(errors.take(), std::vector(terminate && more ? 1 : 0, Message::DataTruncated));
      // Nothing is asked of a call that wrote nothing, since the buffer may be too small even for
      // the terminator: 1 byte, say, where UTF-16 needs 2.
      if (terminate && written > 0) {
        EXPECT_TRUE(one.endsWhole(output) || !startsWhole);
        EXPECT_TRUE(textOf(buffer, buffer.size()).substr(written).starts_with(one.terminator()));
      }
    }
    EXPECT_EQ(output, one.expected);
  }

  static void write(BasicTmpFileConverter&& converter, CharacterCase& one) {
    int32_t total = 0;
    for (const std::string& piece : one.pieces()) {
      ASSERT_OK(converter.convert(bytesOf(piece), piece.size(), &total));
    }
    // Tells the converter that the value is over, so whatever it held back for a later piece must
    // come out now. The total covers all pieces, not just the last.
    ASSERT_OK(converter.flush(&total));
    EXPECT_EQ(static_cast<size_t>(total), one.expected.size());
  }

  ErrorCapture errors;
  TempDirectory folder;
  ScopedVariable temporaryFiles{"ZU_TMPDIR", folder.path()};
};

// The parameter is the text converted from. forEachCase goes through the targets, so the tests
// cover each pair of sample code pages.
class AnyStore : public TmpFileConverter, public testing::WithParamInterface<SampleText> {};
INSTANTIATE_TEST_SUITE_P(From, AnyStore, testing::ValuesIn(sampleTexts()), labelOf);

TEST_P(AnyStore, ReadsAsOneDirectConversion) {
  forEachCase(GetParam(), [&](CharacterCase& one) {
    const uint32_t length = one.value.size();
    // The extra bytes must not turn up in the output: the length given to a converter ends the
    // value, not the end of the store. The memory file gets none, because its converter takes no
    // length.
    const std::string padded = one.value + "beyond the value";
    ZuTmpFile file(kCacheSize);
    ASSERT_OK(file.tmpWrite(0, padded.data(), padded.size()));
    MemFile memoryFile(one.nextSize());
    ASSERT_OK(memoryFile.append(one.value.data(), length));
    BlkTmpFile blockFile(one.nextSize());
    ASSERT_OK(blockFile.append(padded.data(), padded.size()));

    expectReads(ZuTmpFileConverter(&file, length, one.from, one.to), one);
    expectReads(ZuTmpFileConverter(&memoryFile, one.from, one.to), one);
    expectReads(ZuTmpFileConverter(bytesOf(padded), length, one.from, one.to), one);
    expectReads(ZuBlkTmpFileConverter(&blockFile, length, one.from, one.to), one);
  });
}

TEST_P(AnyStore, WritesAsOneDirectConversion) {
  forEachCase(GetParam(), [&](CharacterCase& one) {
    const uint32_t length = one.expected.size();
    std::vector<uint8_t> block(length);
    write(ZuTmpFileConverter(one.from, one.to, block.data(), length), one);
    EXPECT_EQ(textOf(block, length), one.expected);

    std::string stored(length, '#');
    ZuTmpFile file(kCacheSize);
    write(ZuTmpFileConverter(one.from, one.to, &file), one);
    ASSERT_OK(file.tmpRead(0, stored.data(), length));
    EXPECT_EQ(stored, one.expected);

    // Wiped, or the right bytes from the first store would hide a read that copied nothing.
    stored.assign(length, '#');
    BlkTmpFile blockFile(one.nextSize());
    write(ZuBlkTmpFileConverter(one.from, one.to, &blockFile), one);
    ASSERT_OK(blockFile.read(0, stored.data(), length));
    EXPECT_EQ(stored, one.expected);
  });
}

TEST_F(TmpFileConverter, StoreMayBeReadByOthersBetweenCalls) {
  constexpr uint32_t kBlockSize = 10'000;
  const std::string value = Dice(1).bytes(4 * size_t{kBlockSize});
  BlkTmpFile file(kBlockSize);
  ASSERT_OK(file.append(value.data(), value.size()));
  // Length 0 takes in the whole file, and Latin-1 to Latin-1 keeps each byte, so the output must
  // equal the random value.
  ZuBlkTmpFileConverter converter(&file, 0, CodePage::Latin1, CodePage::Latin1);
  std::string output;
  for (bool more = true; more;) {
    std::array<uint8_t, 1000> buffer{};
    int32_t written = 0;
    ASSERT_OK(converter.convert(buffer.data(), buffer.size(), false, &written, &more));
    output += textOf(buffer, written);

    // Lending a pointer near the start may make the file give up the block that the converter is
    // working on. The converter must find its place again in each call and not rely on a pointer
    // from the one before.
    void* window = nullptr;
    uint32_t available = 0;
    ASSERT_OK(file.tmpPointer(1, &window, &available, false));
  }
  EXPECT_TRUE(output == value);
}

TEST_F(TmpFileConverter, FixedWidthsTellExactlyWhatIsLeft) {
  const std::string value = icuEncode(CodePage::Utf16LE, std::u16string(50, u'x') + u"😀😀");
  // An odd block size splits code units between blocks. The value has 50 + 2 * 2 units, which is
  // 108 bytes in either byte order.
  BlkTmpFile file(7);
  ASSERT_OK(file.append(value.data(), value.size()));
  ZuBlkTmpFileConverter converter(&file, 0, CodePage::Utf16LE, CodePage::Utf16BE);
  for (const bool terminate : {false, true}) {
    converter.reset(0);
    std::array<uint8_t, 7> buffer{};
    for (auto expected = static_cast<int32_t>(value.size()); expected > 0;) {
      int32_t written = 0;
      int32_t left = 0;
      ASSERT_OK(converter.convert(buffer.data(), buffer.size(), terminate, &written, &left));
      ASSERT_GT(written, 0);
      ASSERT_EQ(left, expected -= written);
    }
  }
}

TEST_F(TmpFileConverter, VariableWidthsAreEstimatedOnlyOnRequest) {
  ZuBlkTmpFileConverter converter(bytesOf("0123456789"), 10, CodePage::Latin1, CodePage::Utf8);
  std::array<uint8_t, 2> buffer{};
  int32_t written = 0;
  int32_t left = 0;
  ASSERT_OK(converter.convert(buffer.data(), buffer.size(), false, &written, &left));
  EXPECT_EQ(left, ZuBlkTmpFileConverter::kLengthNotKnown);
  converter.setEstimate(true);
  ASSERT_OK(converter.convert(buffer.data(), buffer.size(), false, &written, &left));
  // Two calls have taken 4 of the 10 digits. Each of the 6 left is reckoned at 3 bytes, which
  // gives 18, though a digit takes only 1.
  EXPECT_EQ(left, 6 * 3);
}

TEST_F(TmpFileConverter, ResetEmptiesTheOutputAndItsShiftState) {
  BlkTmpFile file(16);
  ZuBlkTmpFileConverter converter(CodePage::Utf8, kIso2022Jp, &file);
  int32_t total = 0;
  // Only 5 of the 6 bytes: the first character switches the output to a two-byte set, and the
  // second stays unfinished. If reset kept the shift state, the "a" would need a three-byte escape
  // before it, and the total would be 4.
  ASSERT_OK(converter.convert(bytesOf("日本"), 5, &total));
  converter.reset(0);
  ASSERT_OK(converter.convert(bytesOf("a"), 1, &total));
  EXPECT_EQ(total, 1);
  EXPECT_EQ(file.size(), 1U);
}

TEST_F(TmpFileConverter, FailuresAreReported) {
  std::array<uint8_t, 4> block{};
  int32_t total = 0;
  bool more = false;
  ZuTmpFileConverter converter(CodePage::Utf8, CodePage::Latin1, block.data(), block.size());
  ASSERT_OK(converter.convert(bytesOf("abc"), 3, &total));
  EXPECT_FAILS(converter.convert(bytesOf("de"), 2, &total));
  EXPECT_EQ(total, 0);
  EXPECT_THAT(errors.take(), ElementsAre(Message::DataTruncated));

  converter.reset(block.size());
  // This converter writes, so a call for reading is refused. That gives the first of the two
  // ConversionFailed; the second comes from the euro sign, which Latin-1 lacks.
  EXPECT_FAILS(converter.convert(block.data(), block.size(), false, &total, &more));
  converter.setSubstitutionMode(ReportCodePageErrors::Error);
  EXPECT_FAILS(converter.convert(bytesOf("€"), 3, &total));
  EXPECT_EQ(errors.take(), std::vector(2, Message::ConversionFailed));

  // A constructor returns no status, so an unknown code page shows up at the first conversion,
  // even with the same page on both sides.
  ZuTmpFileConverter unknown(bytesOf("a"), 1, kCodePageWithoutName, kCodePageWithoutName);
  EXPECT_FAILS(unknown.convert(block.data(), block.size(), false, &total, &more));
  EXPECT_THAT(errors.take(), ElementsAre(Message::CodePageNotAvailable));
}

TEST_F(TmpFileConverter, BytesThatDoNotDecodeFollowTheModeInBothDirections) {
  using Mode = ReportCodePageErrors;
  const CodePage to = kGb18030;
  const auto read = [](BasicTmpFileConverter&& converter, Mode mode, std::string* text) {
    converter.setSubstitutionMode(mode);
    std::array<uint8_t, 32> buffer{};
    int32_t written = 0;
    for (bool more = true; more;) {
      ZU_TRY(converter.convert(buffer.data(), buffer.size(), false, &written, &more));
      *text += textOf(buffer, written);
    }
    return ZuStatus::Success;
  };
  // The value comes in pieces of a byte, and a cut-off character is found only at the end.
  const auto write = [](BasicTmpFileConverter&& converter, Mode mode, std::string_view value) {
    converter.setSubstitutionMode(mode);
    int32_t total = 0;
    for (const char& byte : value) ZU_TRY(converter.convert(bytesOf({&byte, 1}), 1, &total));
    return converter.flush(&total);
  };
  const std::pair<const char*, Conversion> paths[] = {
      {"reading a block",
       [&](Mode mode, CodePage from, std::string_view value, std::string* text) {
         return read(ZuTmpFileConverter(bytesOf(value), value.size(), from, to), mode, text);
       }},
      {"reading a block file",
       [&](Mode mode, CodePage from, std::string_view value, std::string* text) {
         BlkTmpFile file(2);
         ZU_TRY(file.append(value.data(), value.size()));
         return read(ZuBlkTmpFileConverter(&file, 0, from, to), mode, text);
       }},
      {"writing a block",
       [&](Mode mode, CodePage from, std::string_view value, std::string* text) {
         // Zeroed because the result is read back as a C string: the output must be shorter than
         // 32 bytes and hold no zero byte.
         std::array<uint8_t, 32> block{};
         ZU_TRY(write(ZuTmpFileConverter(from, to, block.data(), block.size()), mode, value));
         *text = reinterpret_cast<const char*>(block.data());
         return ZuStatus::Success;
       }},
      {"writing a block file",
       [&](Mode mode, CodePage from, std::string_view value, std::string* text) {
         BlkTmpFile file(2);
         ZU_TRY(write(ZuBlkTmpFileConverter(from, to, &file), mode, value));
         *text = std::string(file.size(), '\0');
         return file.read(0, text->data(), file.size());
       }},
  };
  for (const auto& [path, convert] : paths) expectModesFollowed(path, to, convert, errors);
}

TEST_F(TmpFileConverter, FullDiskFailsTheValue) {
  {
    const std::string value(3 * size_t{kCacheSize}, 'x');
    ZuTmpFile file(kCacheSize);
    ZuTmpFileConverter converter(CodePage::Latin1, CodePage::Utf8, &file);
    const FullDisk disk;
    int32_t total = 0;
    EXPECT_FAILS(converter.convert(bytesOf(value), value.size(), &total));
    EXPECT_THAT(errors.take(), ElementsAre(Message::DiskFull));
    // A value that has lost bytes must not end well, so flush has to fail after the failed write.
    EXPECT_FAILS(converter.flush(&total));
  }
  EXPECT_THAT(folder.list(), IsEmpty());
}

TEST_F(TmpFileConverter, SurvivesEveryFailingAllocation) {
  forEachFailingAllocation([] {
    BlkTmpFile file(2);
    int32_t count = 0;
    ZU_TRY(ZuBlkTmpFileConverter(CodePage::Latin1, kIbm037, &file)
               .convert(bytesOf("d\xE9j\xE0 vu"), 7, &count));
    std::array<uint8_t, 16> buffer{};
    bool more = false;
    ZU_TRY(ZuBlkTmpFileConverter(&file, 0, kIbm037, CodePage::Utf8)
               .convert(buffer.data(), buffer.size(), true, &count, &more));
    // The text takes 9 bytes in UTF-8, and count + 1 takes in the terminator. The s suffix keeps
    // the zero in the expected string, which a plain literal would lose.
    EXPECT_EQ(textOf(buffer, count + 1), "déjà vu\0"s);
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
