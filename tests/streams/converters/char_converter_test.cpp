/*
 * Checks conversion between code pages on output, on input and for blocks already in the target
 * code page. fetch() plays an application that reads a value through buffers of random sizes, and
 * its joined output must equal a conversion done in one go. Other tests use chunked sinks, parts
 * that arrive one by one, and the modes for characters that cannot be converted. A converter gets
 * its ends from its constructor or reset(), then runs convert(), and input needs flushSink() to
 * end the value. Temporary files go to the fixture's own folder.
 */
#include "streams/converters/char_converter.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "character_cases.h"
#include "streams/converters/char_converter_input.h"
#include "streams/converters/simple_char_converter.h"
#include "streams/memory_sink.h"
#include "streams/memory_source.h"
#include "streams/temporary_file_sink.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"
#include "watched_ends.h"

namespace zu {
namespace {

using namespace std::string_literals;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr CodePage kLatin1 = CodePage::Latin1;
constexpr CodePage kUtf8 = CodePage::Utf8;
constexpr CodePage kUtf16BE = CodePage::Utf16BE;
constexpr CodePage kUtf16LE = CodePage::Utf16LE;

// Reads a value to its end in buffers of random sizes.
std::string fetch(ZuDataConverter& converter, Window& window, CharacterCase& one, bool terminate,
                  bool cutsWhole) {
  // cutsWhole says that a terminated buffer may end only between characters. From UTF-8 to UTF-8
  // the bytes pass through unchanged, so there a cut may fall inside a character.
  std::string output;
  // Also ends at the first failed check, as a converter that made no progress could report
  // truncation for ever.
  do {
    window.renew(one.nextSize());
    EXPECT_OK(converter.resetSink());
    EXPECT_OK(converter.convert());
    output += window.text();
    // A known size is what remains of the value after this buffer, without the terminator.
    if (converter.sinkBytes() != kUnknownSize) {
      EXPECT_EQ(converter.sinkBytes(), one.expected.size() - output.size());
    }
    // A buffer smaller than the terminator cannot hold one whole, so nothing is checked there.
    if (terminate && window.size() >= one.terminator().size()) {
      EXPECT_EQ(window.text(one.terminator().size()), window.text() + one.terminator());
    }
    EXPECT_TRUE(!terminate || !cutsWhole || one.endsWhole(output)) << "after " << output.size();
    EXPECT_EQ(window.truncated(), output.size() < one.expected.size());
  } while (window.truncated() && !testing::Test::HasFailure());
  return output;
}

// The same UTF-16 in the other byte order. An odd last byte stays.
std::string swappedUnits(std::string text) {
  for (size_t i = 1; i < text.size(); i += 2) std::swap(text[i - 1], text[i]);
  return text;
}

// TearDown() runs after the locals of a test, converters and caches included, are destroyed but
// before these members are, so the folder can still be listed. temporaryFiles uses folder.path()
// and must stay below folder.
class CharConverter : public testing::Test {
 protected:
  // Whatever became of the value, no file of a cache outlives it.
  void TearDown() override { EXPECT_THAT(folder.list(), IsEmpty()); }

  ErrorCapture errors;
  TempDirectory folder;
  ScopedVariable temporaryFiles{"ZU_TMPDIR", folder.path()};
  Window window;
  Collector collector;
};

class AnySplit : public CharConverter, public testing::WithParamInterface<SampleText> {};
INSTANTIATE_TEST_SUITE_P(From, AnySplit, testing::ValuesIn(sampleTexts()), labelOf);

TEST_P(AnySplit, OutputInSingleBuffersIsOneDirectConversion) {
  ZuCharConverter converter;
  ASSERT_OK(converter.init());
  forEachCase(GetParam(), [&](CharacterCase& one) {
    const bool cutsWhole = one.from != kUtf8 || one.to != kUtf8;
    for (const bool terminate : {true, false}) {
      ASSERT_OK(converter.reset(new Pieces(one.pieces()), &window, one.from, one.to, terminate));
      EXPECT_EQ(fetch(converter, window, one, terminate, cutsWhole), one.expected);
    }
    ASSERT_OK(converter.reset(sourceOf(one.value), &window, one.from, one.to, true));
    converter.setSinglePass(true);
    EXPECT_EQ(fetch(converter, window, one, true, cutsWhole), one.expected);
  });
  EXPECT_THAT(errors.numbers(), IsEmpty());
}

TEST_P(AnySplit, OutputInChunksOrByCopyIsOneDirectConversion) {
  forEachCase(GetParam(), [&](CharacterCase& one) {
    for (const bool inPlace : {true, false}) {
      Collector sink(one.nextSize(), inPlace);
      ZuCharConverter converter(new Pieces(one.pieces()), &sink, one.from, one.to, true,
                                ReportCodePageErrors::Never);
      ASSERT_OK(converter.init());
      ASSERT_OK(converter.convert());
      EXPECT_EQ(sink.text(), one.expected);
      EXPECT_TRUE(sink.endedOnce());
    }
  });
}

TEST_P(AnySplit, SizeAnnouncedThroughATemporaryFileIsDelivered) {
  forEachCase(GetParam(), [&](CharacterCase& one) {
    ZuTmpFileSink cache(one.nextSize(), true);
    ZuCharConverter converter;
    ZuDataSource* source = new Pieces(one.pieces());
    ASSERT_OK(converter.reset(source, &window, one.from, one.to, true));
    ZuDataSource* old = nullptr;
    // On success the converter reads from the cache from now on and gives back the source it had,
    // which the caller must delete.
    ASSERT_OK(converter.calculateSinkBytes(&cache, new ZuTmpFileSource, &old));
    EXPECT_EQ(old, source);
    delete old;
    EXPECT_EQ(converter.sinkBytes(), one.expected.size());
    // The cached text is already in the target code page, so the original one no longer matters:
    // only a UTF-8 target may be cut inside a character.
    EXPECT_EQ(fetch(converter, window, one, true, one.to != kUtf8), one.expected);
  });
  EXPECT_THAT(folder.list(), IsEmpty());
}

TEST_P(AnySplit, InputThatArrivesInPartsIsOneDirectConversion) {
  forEachCase(GetParam(), [&](CharacterCase& one) {
    for (const bool inPlace : {true, false}) {
      Collector sink(one.nextSize(), inPlace);
      auto* source = new ZuMultiMemorySource(one.nextSize());
      ZuCharConverterInput converter;
      ASSERT_OK(converter.reset(source, &sink, one.from, one.to));
      // Cut once and kept, because the comparison with back() below works by address.
      const std::vector<std::string> pieces = one.pieces();
      const bool endsInSinglePass = one.random() % 2 == 0;
      for (const std::string& piece : pieces) {
        source->freeMemory();
        ASSERT_OK(source->append(piece.data(), piece.size()));
        ASSERT_OK(converter.resetSource());
        converter.setSinglePass(endsInSinglePass && &piece == &pieces.back());
        // A character may be split between two parts, so its beginning has to be carried over to
        // the next call. Only flushSink() tells the converter that nothing follows.
        ASSERT_OK(converter.convert());
      }
      ASSERT_OK(converter.flushSink());
      EXPECT_EQ(sink.text(), one.expected);
      EXPECT_TRUE(sink.endedOnce());
    }
  });
}

TEST_P(AnySplit, SimpleConverterDeliversTheBlockUnchanged) {
  ZuSimpleCharConverter converter;
  ASSERT_OK(converter.init());
  forEachCase(GetParam(), [&](CharacterCase& one) {
    for (const bool terminate : {true, false}) {
      const std::string& block = one.expected;
      // The block is already in one.to, so it only has to be cut to the buffers and terminated.
      ASSERT_OK(converter.reset(block.data(), block.size(), &window, one.to, terminate));
      converter.calculateSinkBytes(block.size(), kUnknownSize);
      EXPECT_EQ(fetch(converter, window, one, terminate, one.to != kUtf8), block);
    }
  });
}

TEST_F(CharConverter, FirstBufferHoldsAsManyCharactersAsFit) {
  // Room for the terminator is set aside first. Latin-1 "ab\xE9" to UTF-8 in 4 bytes keeps just
  // ab, since é needs 2 and the terminator 1, which makes 5. UTF-8 to itself is filled to the byte
  // instead and ends in a lone 0xC3. In UTF-16BE, a, the emoji and the terminator need 2 + 4 + 2 =
  // 8 bytes, so a window of 7 holds only a. A window of 1 cannot take a UTF-16 terminator and gets
  // a single zero byte.
  const struct {
    CodePage from;
    CodePage to;
    std::string value;
    uint32_t size;
    std::string buffer;
    bool truncated;
  } cases[] = {
      {kLatin1, kLatin1, "abcdef", 4, "abc\0"s, true},
      {kLatin1, kUtf8, "abc", 4, "abc\0"s, false},
      {kLatin1, kUtf8, "ab\xE9", 4, "ab\0"s, true},
      {kUtf8, kUtf8, "abé", 4, "ab\xC3\0"s, true},
      {kUtf8, kUtf16BE, "a😀", 7, "\0a\0\0"s, true},
      {kUtf8, kUtf16LE, "a", 1, "\0"s, true},
      {kUtf8, kShiftJis, "日", 2, "\0"s, true},
      {kUtf8, CodePage{1018}, "ab", 11, "\0\0\0a\0\0\0\0"s, true},
      {kUtf8, kUtf16LE, "", 2, "\0\0"s, false},
      {kUtf16BE, kUtf16BE, "\0a\xD8"s, 8, "\0a\xD8\0\0"s, false},
  };
  ZuCharConverter converter;
  for (const auto& one : cases) {
    SCOPED_TRACE(&one - cases);
    window.renew(one.size);
    ASSERT_OK(converter.reset(sourceOf(one.value), &window, one.from, one.to, true));
    ASSERT_OK(converter.convert());
    EXPECT_EQ(window.text(one.buffer.size() - window.written()), one.buffer);
    EXPECT_EQ(window.truncated(), one.truncated);
  }
}

TEST_F(CharConverter, BufferWithoutTerminatorIsFilledToTheByteOrToTheUnitOfUtf16) {
  constexpr CodePage kDoubleByteOnly{57};
  const std::pair<CodePage, uint32_t> cases[] = {
      {kShiftJis, 3}, {kDoubleByteOnly, 3}, {kUtf16LE, 2}};
  ZuCharConverter converter;
  for (const auto& [to, written] : cases) {
    window.renew(3);
    // Shift-JIS needs 2 bytes for each of these characters, so the third byte is the first half of
    // the next one. For UTF-16 the odd byte is left unused, as it cannot hold a unit.
    ASSERT_OK(converter.reset(sourceOf("日本"), &window, kUtf8, to, false));
    ASSERT_OK(converter.convert());
    EXPECT_EQ(window.written(), written) << toNumber(to);
  }
}

TEST_F(CharConverter, TerminatedValueOfFourBytesACharacterIsCutBetweenCharacters) {
  constexpr CodePage kUtf32LE{1019};
  const std::string text = icuEncode(kUtf32LE, u"a€😀b中");
  for (const CodePage from : {kUtf8, kUtf32LE}) {
    const std::string value = icuConvert(kUtf32LE, from, text);
    CharacterCase one{from, kUtf32LE, value, text, 14, std::mt19937(toNumber(from))};
    ZuCharConverter converter;
    ASSERT_OK(converter.reset(sourceOf(value), &window, from, kUtf32LE, true));
    EXPECT_EQ(fetch(converter, window, one, true, true), text) << toNumber(from);
  }
}

TEST_F(CharConverter, LastCharacterThatIsCutOffIsSubstituted) {
  // Each value is an a and an incomplete second character: the start of a UTF-8 or Shift-JIS
  // sequence, an odd byte, a high surrogate alone, or one with half of its partner. Only
  // flushSink() makes it certain that the missing bytes will not come. ICU's own conversion is the
  // yardstick.
  const std::pair<CodePage, std::string> values[] = {
      {kUtf8, "a\xE2\x82"},       {kShiftJis, "a\x93"},           {kUtf16LE, "a\0b"s},
      {kUtf16LE, "a\0\x3D\xD8"s}, {kUtf16BE, "\0a\xD8\x3D\xDE"s},
  };
  for (const auto& [from, value] : values) {
    for (const CodePage to : {kGb18030, from == kUtf16BE ? kUtf16LE : kUtf16BE}) {
      Collector sink;
      ZuCharConverterInput converter(sourceOf(value), &sink, from, to, ReportCodePageErrors::Never);
      ASSERT_OK(converter.init());
      ASSERT_OK(converter.convert());
      ASSERT_OK(converter.flushSink());
      EXPECT_EQ(sink.text(), icuConvert(from, to, value));
      EXPECT_EQ(icuDecode(to, sink.text()).size(), 2U);
    }
  }
}

TEST_F(CharConverter, UnmappableCharacterFollowsTheModeAlsoThroughACache) {
  using Mode = ReportCodePageErrors;
  for (const bool isCached : {false, true}) {
    for (const Mode mode : {Mode::Never, Mode::Warning, Mode::Error}) {
      // The euro sign and an unpaired low surrogate both lack a Latin-1 form. Each stands twice in
      // its value to show that a warning is given once for the value, not once for a character.
      for (const std::string& value : {"\0a\x20\xAC\x20\xAC"s, "\0a\xDC\0\xDC\0"s}) {
        // With a cache, its substitutionMode decides. The converter itself is then built with
        // Never, so a warning or an error can only stem from the cache's setting.
        ZuICUHandleCache cache{.substitutionMode = mode};
        ZuCharConverter converter(sourceOf(value), &window, kUtf16BE, kLatin1, false,
                                  isCached ? Mode::Never : mode);
        converter.setHandleCache(isCached ? &cache : nullptr);
        window.renew(8);
        ASSERT_OK(converter.init());
        if (mode == Mode::Error) {
          EXPECT_FAILS(converter.convert());
          // A failed value stays failed: the second call adds a second error, and the converter
          // works again after reset().
          EXPECT_FAILS(converter.convert());
          EXPECT_EQ(errors.take(), std::vector(2, Message::ConversionFailed));
          ASSERT_OK(converter.reset(getEmptyDataSource(), &window, kUtf16BE, kLatin1, false));
          converter.setSourceNotOwned(true);
          EXPECT_OK(converter.convert());
        } else {
          EXPECT_OK(converter.convert());
          EXPECT_EQ(window.text(), "a\x1A\x1A");
          EXPECT_EQ(errors.take(),
                    std::vector(mode == Mode::Warning ? 1 : 0, Message::CharacterSubstituted));
        }
        // Hands the ICU handle back to the cache, where it counts as idle, and so has to come
        // before clearCache().
        ASSERT_OK(converter.prepareToCache());
        EXPECT_EQ(cache.entries[0].idleCount, isCached ? 1U : 0U);
        cache.clearCache();
      }
    }
  }
}

TEST_F(CharConverter, IllFormedUtf16FollowsTheModeWhereverItStands) {
  using Mode = ReportCodePageErrors;
  // A surrogate without its partner in the middle and at the end, and an odd byte at the end.
  const std::string bigEndian[] = {"\0a\xD8\x3D\0b"s, "\0a\xDC\0\0b"s, "\0a\xD8\x3D"s, "\0a\0"s};
  for (const std::string& inBigEndian : bigEndian) {
    for (const CodePage from : {kUtf16BE, kUtf16LE}) {
      const std::string value = from == kUtf16BE ? inBigEndian : swappedUnits(inBigEndian);
      // The other byte order is a target too, because a plain swap of bytes would carry an
      // unpaired surrogate through instead of following the mode.
      for (const CodePage to : {kUtf8, from == kUtf16BE ? kUtf16LE : kUtf16BE}) {
        for (const bool isCached : {false, true}) {
          for (const Mode mode : {Mode::Never, Mode::Warning, Mode::Error}) {
            SCOPED_TRACE(testing::Message() << toNumber(from) << " to " << toNumber(to) << ", mode "
                                            << toNumber(mode) << (isCached ? ", cached" : ""));
            ZuICUHandleCache cache{.substitutionMode = mode};
            Collector sink;
            ZuCharConverter converter(sourceOf(value), &sink, from, to, false,
                                      isCached ? Mode::Never : mode);
            converter.setHandleCache(isCached ? &cache : nullptr);
            ASSERT_OK(converter.init());
            if (mode == Mode::Error) {
              EXPECT_FAILS(converter.convert());
              EXPECT_THAT(errors.take(), ElementsAre(Message::ConversionFailed));
            } else {
              EXPECT_OK(converter.convert());
              EXPECT_EQ(sink.text(), icuConvert(from, to, value));
              EXPECT_EQ(errors.take(),
                        std::vector(mode == Mode::Warning ? 1 : 0, Message::CharacterSubstituted));
            }
            ASSERT_OK(converter.prepareToCache());
            cache.clearCache();
          }
        }
      }
    }
  }
}

TEST_F(CharConverter, BytesThatDoNotDecodeFollowTheModeAlsoThroughACache) {
  using Mode = ReportCodePageErrors;
  for (const bool isCached : {false, true}) {
    for (const CodePage to : {kUtf16BE, kGb18030}) {
      const auto output = [&](Mode mode, CodePage from, std::string_view value, std::string* text) {
        ZuICUHandleCache cache{.substitutionMode = mode};
        Collector sink;
        ZuCharConverter converter(sourceOf(value), &sink, from, to, false,
                                  isCached ? Mode::Never : mode);
        converter.setHandleCache(isCached ? &cache : nullptr);
        ZU_TRY(converter.init());
        // The status is kept rather than returned at once, so that the handle goes back to the
        // cache after a failed conversion too.
        const ZuStatus status = converter.convert();
        *text = sink.text();
        ZU_TRY(converter.prepareToCache());
        cache.clearCache();
        return status;
      };
      const auto input = [&](Mode mode, CodePage from, std::string_view value, std::string* text) {
        ZuICUHandleCache cache{.substitutionMode = mode};
        Collector sink;
        ZuCharConverterInput converter(sourceOf(value), &sink, from, to,
                                       isCached ? Mode::Never : mode);
        converter.setHandleCache(isCached ? &cache : nullptr);
        ZU_TRY(converter.init());
        ZuStatus status = converter.convert();
        // A character cut off at the end shows only when the value is flushed, so this status
        // counts as much as that of convert().
        if (succeeded(status)) status = converter.flushSink();
        *text = sink.text();
        ZU_TRY(converter.prepareToCache());
        cache.clearCache();
        return status;
      };
      SCOPED_TRACE(testing::Message() << "to " << toNumber(to) << (isCached ? ", cached" : ""));
      expectModesFollowed("output", to, output, errors);
      expectModesFollowed("input", to, input, errors);
    }
  }
}

TEST_F(CharConverter, ValueThatIsGivenUpLeavesNothingBehind) {
  // ISO-2022-JP switches character sets by escape sequences: 3 bytes to enter the double-byte set,
  // 6 for the characters and 3 to switch back make 12. A window of 7 stops the value while that
  // set is active. If the state outlived reset(), the next output would lack its opening escape.
  const std::string expected = icuEncode(kIso2022Jp, u"日本語");
  ZuCharConverter converter;
  window.renew(7);
  ASSERT_OK(converter.reset(sourceOf("日本語"), &window, kUtf8, kIso2022Jp, true));
  for (const bool wasIdle : {false, true}) {
    ASSERT_OK(converter.convert());
    ASSERT_TRUE(window.truncated());
    if (wasIdle) {
      // Getting ready for the cache in the middle of a value must not change where the following
      // reset() starts.
      ASSERT_OK(converter.prepareToCache());
    }

    window.renew(32);
    ASSERT_OK(converter.reset());
    ASSERT_OK(converter.convert());
    EXPECT_EQ(window.text(), expected);
    window.renew(7);
    ASSERT_OK(converter.reset());
  }
}

TEST_F(CharConverter, UnknownCodePageIsNotAvailable) {
  ZuCharConverter converter;
  for (const CodePage unknown : {kCodePageWithoutName, kCodePageWithoutData}) {
    EXPECT_FAILS(converter.reset(nullptr, &window, unknown, kUtf8, false));
    EXPECT_FAILS(converter.reset(nullptr, &window, kUtf8, unknown, false));
    // Equal code pages need no conversion, yet an unknown one is refused all the same.
    EXPECT_FAILS(converter.reset(nullptr, &window, unknown, unknown, true));
    EXPECT_THAT(errors.lastText(), testing::EndsWith(std::to_string(toNumber(unknown))));
    EXPECT_EQ(errors.take(), std::vector(3, Message::CodePageNotAvailable));
    EXPECT_FAILS(converter.convert());
    errors.take();
  }
}

TEST_F(CharConverter, SizeIsKnownAsFarAsWidthsAreFixed) {
  constexpr uint32_t kUnknown = kUnknownSize;
  // 10 bytes of UTF-16 are 5 units and so 5 bytes of Latin-1, while 10 bytes of Latin-1 become 20
  // in UTF-16. From or to UTF-8 the size is unknown, unless the character count settles it (4
  // characters make 8 bytes of UTF-16) or both sides are equal and the byte count stands. The
  // terminator is not counted. 0x80000000 * 2 does not fit 32 bits and is unknown as well.
  const struct {
    CodePage from;
    CodePage to;
    bool terminate;
    uint32_t bytes;
    uint32_t characters;
    uint32_t expected;
  } cases[] = {
      {kUtf16BE, kLatin1, false, 10, kUnknown, 5},
      {CodePage::Utf16, kIbm037, true, 10, kUnknown, 5},
      {kLatin1, kUtf16LE, false, 10, kUnknown, 20},
      {kLatin1, kUtf8, false, 10, kUnknown, kUnknown},
      {kUtf8, kUtf16BE, false, 10, kUnknown, kUnknown},
      {kUtf8, kUtf16BE, false, 10, 4, 8},
      {kUtf8, kUtf8, true, 10, 4, 10},
      {kLatin1, kLatin1, true, kUnknown, 4, 4},
      {kLatin1, kLatin1, false, kUnknown, 4, kUnknown},
      {kLatin1, kUtf16BE, false, 0x8000'0000, kUnknown, kUnknown},
  };
  ZuCharConverter converter;
  for (const auto& one : cases) {
    ASSERT_OK(converter.reset(sourceOf(""), &window, one.from, one.to, one.terminate));
    converter.calculateSinkBytes(one.bytes, one.characters);
    EXPECT_EQ(converter.sinkBytes(), one.expected) << &one - cases;
  }
}

TEST_F(CharConverter, DeletesOnlyTheEndsThatItOwnsAndLetsGoOf) {
  struct Source : ZuMemorySource {
    explicit Source(int& count) : ZuMemorySource(nullptr, 0), deleted(count) {}
    ~Source() override { ++deleted; }
    int& deleted;
  };
  struct Sink : ZuMemorySink {
    explicit Sink(int& count) : deleted(count) {}
    ~Sink() override { ++deleted; }
    int& deleted;
  };
  int deleted = 0;
  Source borrowed(deleted);
  {
    ZuCharConverter converter;
    ASSERT_OK(converter.reset(&borrowed, new Sink(deleted), kUtf8, kUtf8, false));
    // Holds for borrowed alone: the next reset() brings a source that the converter owns again, as
    // the final count of 2 shows.
    converter.setSourceNotOwned(true);
    ASSERT_OK(converter.reset(new Source(deleted), converter.sink(), kUtf8, kUtf8, false));
    // Passing the current ends again must not delete them, or the converter would go on with
    // dangling pointers.
    ASSERT_OK(converter.reset(converter.source(), converter.sink(), kUtf8, kUtf8, false));
    EXPECT_EQ(deleted, 0);
    // Replacing the sink deletes the old one, which brings the count to 1. The converter's
    // destructor then deletes the source.
    ASSERT_OK(converter.reset(converter.source(), &window, kUtf8, kUtf8, false));
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 2);
}

TEST_F(CharConverter, InputIsPassedOnInFullBuffersOnly) {
  // Three arrivals of 1500 make 4500 bytes. After two, 3000 are still held back; the third fills
  // the buffer of 4096, which goes out, and flushSink() sends the remaining 404. resetSource()
  // rewinds the source, so one part serves for all three.
  const std::string part(1500, 'x');
  Collector sink(64, false);
  ZuCharConverterInput converter;
  ASSERT_OK(converter.reset(sourceOf(part), &sink, kLatin1, kUtf8));
  for (int arrival = 0; arrival < 3; ++arrival) {
    EXPECT_THAT(sink.calls, IsEmpty());
    ASSERT_OK(converter.convert());
    ASSERT_OK(converter.resetSource());
  }
  ASSERT_OK(converter.flushSink());
  EXPECT_THAT(sink.calls, ElementsAre(Collector::Call(4096, true), Collector::Call(404, false)));
}

TEST_F(CharConverter, InputThatOverflowsASingleBufferIsTruncatedNotLost) {
  ZuCharConverterInput converter;
  window.renew(4);
  ASSERT_OK(converter.reset(sourceOf("abcdef"), &window, kLatin1, kUtf8));
  ASSERT_OK(converter.convert());
  ASSERT_OK(converter.flushSink());
  EXPECT_EQ(window.text(), "abcd");
  EXPECT_TRUE(window.truncated());

  window.renew(4);
  ASSERT_OK(converter.resetSink());
  // No convert() is needed: the two bytes that did not fit were kept and only wait for a new
  // buffer.
  ASSERT_OK(converter.flushSink());
  EXPECT_EQ(window.text(), "ef");
  EXPECT_FALSE(window.truncated());
}

TEST_F(CharConverter, UnsupportedOperationsFail) {
  ZuDataSource* old = nullptr;
  EXPECT_FAILS(ZuSimpleCharConverter().reset());
  EXPECT_FAILS(ZuSimpleCharConverter().calculateSinkBytes(nullptr, nullptr, &old));
  EXPECT_FAILS(ZuCharConverterInput().calculateSinkBytes(nullptr, nullptr, &old));
  EXPECT_EQ(errors.take(), std::vector(3, Message::ConversionFailed));
}

TEST_F(CharConverter, SizingOnAFullDiskFailsTheValue) {
  const std::string value(100, 'x');
  ZuTmpFileSink cache(16, true);
  ZuTmpFileSource reader;
  ZuCharConverter converter;
  ASSERT_OK(converter.reset(sourceOf(value), &collector, kLatin1, kUtf8, false));
  const FullDisk disk(20);
  ZuDataSource* old = nullptr;
  EXPECT_FAILS(converter.calculateSinkBytes(&cache, &reader, &old));
  EXPECT_THAT(errors.take(), ElementsAre(Message::DiskFull));
  EXPECT_EQ(old, &reader);
  // After failed sizing the value must not be delivered in part, so convert() fails as well.
  EXPECT_FAILS(converter.convert());
}

TEST_F(CharConverter, SurvivesEveryFailingAllocation) {
  forEachFailingAllocation([] {
    ZuMemorySource source("d\xE9j\xE0 vu", 7);
    Collector sink(4, false);
    ZuTmpFileSink cache(4, true);
    ZuTmpFileSource reader;
    ZuCharConverter converter(&source, &sink, kLatin1, kUtf8, true, ReportCodePageErrors::Never);
    converter.setSourceNotOwned(true);
    ZU_TRY(converter.init());
    ZuDataSource* old = nullptr;
    const ZuStatus sized = converter.calculateSinkBytes(&cache, &reader, &old);
    // Successful sizing makes reader the source, and it lives on the stack just as the first one
    // does. The flag has to be set anew before ZU_TRY may return, or the converter's destructor
    // would delete reader. That is why the status is first held in sized.
    converter.setSourceNotOwned(true);
    ZU_TRY(sized);
    ZU_TRY(converter.convert());
    EXPECT_EQ(sink.text(), "déjà vu");
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
