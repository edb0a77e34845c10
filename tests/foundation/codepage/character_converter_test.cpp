/*
 * Tests how CharacterConverter converts between code pages, UTF-8 and UTF-16: the output, the
 * counts and the messages posted. The fixture's fromUtf8() and toUtf8() convert into buffer_ and
 * leave written_ and consumed_ for output() and the checks. Messages gather in errors_ until
 * take() removes them, so a test takes those of one step before it judges the next. Two tests run
 * a table of lambdas, one for each overload, through the same checks.
 */
#include "foundation/codepage/character_converter.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/codepage/icu_converter.h"
#include "support/code_pages.h"
#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

using enum Message;
using Messages = std::vector<Message>;
using testing::EndsWith;

class CharacterConverterTest : public testing::Test {
 protected:
  // A failed assertion in SetUp() keeps the test body from running, so no test uses a converter
  // that was not initialized.
  void SetUp() override { ASSERT_OK(converter_.initialize(1)); }

  // The source length is given as -1, so the text must be terminated. toUtf8() passes the real
  // size instead, and so can take UTF-16 bytes with zeros among them. The capacity must not exceed
  // the 32 bytes of buffer_.
  ZuStatus fromUtf8(const char* text, CodePage to, int32_t capacity = 32) {
    return converter_.xoUTF8ToAnsi(buffer_, capacity, text, -1, &written_, &consumed_, to);
  }

  ZuStatus toUtf8(std::string_view bytes, CodePage from, int32_t capacity = 32) {
    return converter_.xoAnsiToUTF8(buffer_, capacity, bytes.data(),
                                   static_cast<int32_t>(bytes.size()), &written_, &consumed_, from);
  }

  // Goes by written_, not by a terminator, as a full buffer need not have one. The overloads
  // without consumed_ report the length needed, which may be more than the buffer holds, so after
  // them this is right only if everything fitted.
  std::string output() const { return {buffer_, static_cast<size_t>(written_)}; }

  test::ErrorCapture errors_;
  CharacterConverter converter_;
  char buffer_[32] = {};
  int32_t written_ = 0;
  int32_t consumed_ = 0;
};

// Truncation and substitution are posted as warnings and the call succeeds; the other codes listed
// make it fail. ICU itself counts U_STRING_NOT_TERMINATED_WARNING as a success, so a check by
// U_FAILURE alone would let it through, while here it must fail.
TEST(ConversionResult, CodesBecomeDiagnostics) {
  struct Case {
    UErrorCode code;
    Message message;
    const char* state;
    bool fails;
  };
  const Case cases[] = {
      {U_BUFFER_OVERFLOW_ERROR, DataTruncated, "01004", false},
      {U_ILLEGAL_CHAR_FOUND, CharacterSubstituted, "01000", false},
      {U_INVALID_CHAR_FOUND, ConversionFailed, "HY000", true},
      {U_STRING_NOT_TERMINATED_WARNING, ConversionFailed, "HY000", true},
      {U_INVALID_TABLE_FILE, InvalidConversionTable, "HY000", true},
      {U_FILE_ACCESS_ERROR, CodePageNotAvailable, "HY000", true},
  };
  test::ErrorCapture errors;
  for (const Case& c : cases) {
    EXPECT_EQ(failed(checkICUreturn(c.code)), c.fails) << c.code;
    EXPECT_EQ(errors.lastSqlState(), c.state);
    EXPECT_EQ(errors.take(), Messages{c.message});
  }
  EXPECT_EQ(mapICUreturn(U_STRING_NOT_TERMINATED_WARNING), ZuConvertReturn::OutputTooSmall);
}

TEST_F(CharacterConverterTest, OpensEachConverterOnce) {
  UConverter* first = nullptr;
  UConverter* again = nullptr;
  ASSERT_OK(converter_.getHandle(test::kWindows1252, &first));
  ASSERT_OK(converter_.getHandle(CodePage::Default, &again));
  // Two pages must not share a converter. The first page is then asked for again, to show that
  // opening another has not displaced it.
  EXPECT_NE(first, again);
  ASSERT_OK(converter_.getHandle(test::kWindows1252, &again));
  EXPECT_EQ(first, again);

  // The length decides where the name ends, not a terminator: 8 characters of the longer text are
  // UTF-16BE, while 6 characters of "UTF-16BE" are UTF-16, which needs a converter of its own. A
  // lookup that ignored the length would mix them up.
  ASSERT_OK(converter_.getHandle("UTF-16BE and more", 8, &first));
  ASSERT_OK(converter_.getHandle("UTF-16BE", 6, &again));
  EXPECT_NE(first, again);
  ASSERT_OK(converter_.getHandle("UTF-16BE", 8, &again));
  EXPECT_EQ(first, again);
  EXPECT_EQ(errors_.numbers(), Messages{});
}

TEST_F(CharacterConverterTest, UnavailableCodePageIsNamedAndNeverReplacedByTheDefault) {
  // A conversion by some other page could succeed and give wrong text unnoticed, so the call has
  // to fail and its message has to end with the number that was asked for.
  for (const CodePage codePage :
       {test::kCodePageWithoutName, test::kCodePageWithoutData, CodePage{-19088759}}) {
    EXPECT_FALSE(VerifyCodePage(codePage));
    EXPECT_FAILS(toUtf8("a", codePage));
    // The space in front makes the whole number count: " 37" is not the end of a text that closes
    // with 1037.
    EXPECT_THAT(errors_.lastText(), EndsWith(' ' + std::to_string(toNumber(codePage))));
    EXPECT_EQ(errors_.take(), Messages{CodePageNotAvailable});
  }
  EXPECT_FAILS(converter_.xoCpgToCpg(buffer_, 8, "a", 1, &written_, &consumed_, "UTF8", "nowhere"));
  EXPECT_THAT(errors_.lastText(), EndsWith(" nowhere"));
  EXPECT_EQ(converter_.xoMaxCharSize(test::kCodePageWithoutName), 0U);
}

TEST_F(CharacterConverterTest, SubstitutionModeDecidesWhatAMissingCharacterDoes) {
  // Latin-1 has the é but not the euro sign, which becomes the substitute 0x1A. Without a mode
  // set, nothing is posted about it.
  EXPECT_OK(fromUtf8("é€z", CodePage::Latin1));
  EXPECT_EQ(output(), "\xE9\x1Az");
  EXPECT_EQ(errors_.take(), Messages{});

  converter_.setSubstitutionMode(ReportCodePageErrors::Warning);
  EXPECT_OK(fromUtf8("é€z", CodePage::Latin1));
  // Nothing is substituted here, so the only message is the one from the call before. If the mark
  // of that call were carried over, there would be two.
  EXPECT_OK(fromUtf8("é", CodePage::Latin1));
  EXPECT_EQ(errors_.take(), Messages{CharacterSubstituted});
  // The é and the substitute fill both bytes and the z is cut off, so both messages are due.
  EXPECT_OK(fromUtf8("é€z", CodePage::Latin1, 2));
  EXPECT_EQ(errors_.take(), (Messages{CharacterSubstituted, DataTruncated}));

  converter_.setSubstitutionMode(ReportCodePageErrors::Error);
  EXPECT_FAILS(fromUtf8("éa€z", CodePage::Latin1));
  EXPECT_EQ(errors_.take(), Messages{ConversionFailed});
  // What came before the euro sign stays in the output. The literal is split because the a would
  // otherwise be read as a further hexadecimal digit of the escape.
  EXPECT_EQ(output(),
            "\xE9"
            "a");
  // Two bytes for é and one for a; the three of the character that failed are not counted.
  EXPECT_EQ(consumed_, 3);
  // The second half of a surrogate pair without its first is no character, so Error mode must
  // refuse it in a UTF-16 source too.
  char16_t loneSurrogate[] = u"a\xDC00z";
  EXPECT_FAILS(
      converter_.xoUCS2ToAnsi(buffer_, 8, loneSurrogate, 3, &written_, CodePage::Latin1, false));
}

TEST_F(CharacterConverterTest, SubstitutionIsMarkedOnlyWhereTheCharacterIsInTheOutput) {
  converter_.setSubstitutionMode(ReportCodePageErrors::Warning);
  char16_t text[] = u"a\u0E01";  // Shift-JIS lacks the second, and its substitute takes 2 bytes
  // The a takes one byte and leaves one, too few for the substitute. The call therefore stops
  // after one unit and reports only the truncation.
  EXPECT_OK(
      converter_.xoUCS2ToAnsi(buffer_, 2, text, 2, &written_, &consumed_, test::kShiftJis, false));
  EXPECT_EQ(output(), "a");
  EXPECT_EQ(consumed_, 1);
  EXPECT_EQ(errors_.take(), Messages{DataTruncated});
  // Going on from the unit that was not consumed, the substitute now fits, and this is the call
  // that reports it.
  EXPECT_OK(converter_.xoUCS2ToAnsi(buffer_, 8, text + 1, 1, &written_, &consumed_, test::kShiftJis,
                                    false));
  EXPECT_EQ(written_, 2);
  EXPECT_EQ(errors_.take(), Messages{CharacterSubstituted});

  int32_t needed = 0;
  // The count covers the whole text, 1 + 2 bytes, though only 2 fit. The substitute is counted but
  // not in the output, so it is still not reported.
  EXPECT_OK(converter_.xoUCS2ToAnsi(buffer_, 2, text, 2, &needed, test::kShiftJis, false));
  EXPECT_EQ(needed, 3);
  EXPECT_EQ(errors_.take(), Messages{DataTruncated});
  EXPECT_OK(fromUtf8("a\u0E01", test::kShiftJis, 2));
  EXPECT_EQ(errors_.take(), Messages{DataTruncated});
}

TEST_F(CharacterConverterTest, FallbackMappingsReachOldAndNewConverters) {
  // The full-width A has no exact counterpart in this page and becomes 0x3F, the EBCDIC
  // substitute. This call also opens the converter before fallbacks are enabled, so the next one
  // shows that the setting reaches a converter already in use.
  EXPECT_OK(fromUtf8("Ａ", test::kIbm037));
  EXPECT_EQ(output(), "\x3F");
  converter_.setEnableFallbackMapping(true);
  EXPECT_OK(fromUtf8("Ａ", test::kIbm037));
  EXPECT_EQ(output(), "\xC1");
  // This page is first used after the change, so its converter has to pick up the setting when it
  // is opened.
  EXPECT_OK(fromUtf8("Ａ", test::kWindows1252));
  EXPECT_EQ(output(), "A");
}

TEST_F(CharacterConverterTest, Utf8IsCopiedAndAnExactFitIsNoTruncation) {
  // Three bytes fill a capacity of 3 and leave no room for a terminator, which alone does not
  // count as truncation.
  EXPECT_OK(toUtf8("abc", CodePage::Utf8, 3));
  EXPECT_EQ(errors_.take(), Messages{});
  EXPECT_OK(toUtf8("wxyz", CodePage::Utf8, 2));
  EXPECT_EQ(errors_.take(), Messages{DataTruncated});
  // The c is left from the first conversion: with a capacity of 2, the third byte must not be
  // touched, not even by a terminator.
  EXPECT_STREQ(buffer_, "wxc");
  EXPECT_EQ(consumed_, 2);
}

TEST_F(CharacterConverterTest, Utf16BigEndianCountsBothUnitsOfAPair) {
  // The emoji takes 4 bytes in UTF-16 and the others 2 each. In UTF-8 they take 4 + 2 + 3 = 9, one
  // more than the capacity of 8, so the euro sign is left out.
  const std::string source = test::icuEncode(CodePage::Utf16BE, u"😀é€");
  EXPECT_OK(toUtf8(source, CodePage::Utf16BE, 8));
  EXPECT_EQ(output(), "😀é");
  // Four bytes of the pair and two of the é. Counting the pair as one unit would give 4, and the
  // caller would resume in the wrong place.
  EXPECT_EQ(consumed_, 6);
  EXPECT_EQ(errors_.take(), Messages{DataTruncated});

  // Without its first 2 bytes the source begins with the second half of the pair, which does not
  // decode.
  EXPECT_FAILS(toUtf8(source.substr(2), CodePage::Utf16BE));
  EXPECT_EQ(errors_.take(), Messages{ConversionFailed});
}

TEST_F(CharacterConverterTest, EveryWrapperConvertsInItsOwnDirection) {
  const CodePage ebcdic = test::kIbm037;
  // The conversion runs as the argument, before output() reads what it left.
  const auto gives = [&](ZuStatus status) { return succeeded(status) ? output() : "failure"; };
  char16_t units[] = u"A??";
  // In EBCDIC the letters A to G are 0xC1 to 0xC7, so a conversion in the wrong direction gives
  // something else. Each call has a letter of its own, so that the result of an earlier one cannot
  // pass for it.
  EXPECT_EQ(gives(toUtf8("\xC1", ebcdic)), "A");
  EXPECT_EQ(gives(converter_.xoAnsiToUTF8(buffer_, 8, "\xC2", 1, &written_, ebcdic)), "B");
  EXPECT_EQ(gives(converter_.xoUTF8ToAnsi(buffer_, 8, "C", 1, &written_, ebcdic)), "\xC3");
  EXPECT_EQ(gives(converter_.xoCpgToCpg(buffer_, 8, "D", 1, &written_, CodePage::Latin1, ebcdic)),
            "\xC4");
  EXPECT_EQ(gives(converter_.xoCpgToCpg2(buffer_, 8, "E", 1, &written_, &consumed_,
                                         CodePage::Latin1, ebcdic)),
            "\xC5");
  EXPECT_EQ(gives(converter_.xoCpgToCpg(buffer_, 8, "F", 1, &written_, &consumed_, "UTF8", "cp37")),
            "\xC6");
  // Only a G stored in units can come back as 0xC7 below; the A that stands there at first would
  // give 0xC1.
  EXPECT_OK(converter_.xoAnsiToUCS2(units, 3, "\xC7", 1, &written_, ebcdic, true));
  EXPECT_EQ(gives(converter_.xoUCS2ToAnsi(buffer_, 8, units, 1, &written_, ebcdic, true)), "\xC7");
}

TEST_F(CharacterConverterTest, BytesThatDoNotDecodeFollowTheSubstitutionMode) {
  using Mode = ReportCodePageErrors;
  using Convert = std::function<ZuStatus(CodePage, std::string_view, int32_t*)>;
  CharacterConverter& c = converter_;
  char16_t units[16];
  const auto sizeOf = [](std::string_view bytes) { return static_cast<int32_t>(bytes.size()); };
  const CodePage gb18030 = test::kGb18030;  // which has a form for every substitute
  const struct {
    const char* form;
    CodePage to;
    // The two flags choose the inputs for a row: those in UTF-8 need takesUtf8, all others
    // takesOthers. The xoUTF8ToAnsi rows have no source page to pass on, so they take only the
    // former.
    bool takesUtf8;
    bool takesOthers;
    Convert convert;
  } paths[] = {
      {"xoAnsiToUCS2", kNativeUtf16, true, true,
       [&](CodePage from, std::string_view bytes, int32_t* count) {
         return c.xoAnsiToUCS2(units, 16, bytes.data(), sizeOf(bytes), count, &consumed_, from,
                               false);
       }},
      {"xoAnsiToUCS2 needed", kNativeUtf16, true, true,
       [&](CodePage from, std::string_view bytes, int32_t* count) {
         return c.xoAnsiToUCS2(units, 16, bytes.data(), sizeOf(bytes), count, from, false);
       }},
      // A source in UTF-8 is copied unchecked.
      {"xoAnsiToUTF8", CodePage::Utf8, false, true,
       [&](CodePage from, std::string_view bytes, int32_t* count) {
         return c.xoAnsiToUTF8(buffer_, 32, bytes.data(), sizeOf(bytes), count, &consumed_, from);
       }},
      {"xoAnsiToUTF8 needed", CodePage::Utf8, true, true,
       [&](CodePage from, std::string_view bytes, int32_t* count) {
         return c.xoAnsiToUTF8(buffer_, 32, bytes.data(), sizeOf(bytes), count, from);
       }},
      {"xoUTF8ToAnsi", gb18030, true, false,
       [&](CodePage, std::string_view bytes, int32_t* count) {
         return c.xoUTF8ToAnsi(buffer_, 32, bytes.data(), sizeOf(bytes), count, &consumed_,
                               gb18030);
       }},
      {"xoUTF8ToAnsi needed", gb18030, true, false,
       [&](CodePage, std::string_view bytes, int32_t* count) {
         return c.xoUTF8ToAnsi(buffer_, 32, bytes.data(), sizeOf(bytes), count, gb18030);
       }},
      {"xoCpgToCpg", gb18030, true, true,
       [&](CodePage from, std::string_view bytes, int32_t* count) {
         return c.xoCpgToCpg(buffer_, 32, bytes.data(), sizeOf(bytes), count, &consumed_, from,
                             gb18030);
       }},
      {"xoCpgToCpg2", gb18030, true, true,
       [&](CodePage from, std::string_view bytes, int32_t* count) {
         return c.xoCpgToCpg2(buffer_, 32, bytes.data(), sizeOf(bytes), count, &consumed_, from,
                              gb18030);
       }},
      {"xoCpgToCpg needed", gb18030, true, true,
       [&](CodePage from, std::string_view bytes, int32_t* count) {
         return c.xoCpgToCpg(buffer_, 32, bytes.data(), sizeOf(bytes), count, from, gb18030);
       }},
  };
  for (const auto& [form, to, takesUtf8, takesOthers, convert] : paths) {
    for (const test::UndecodableText& input : test::undecodableTexts()) {
      if (!(input.codePage == CodePage::Utf8 ? takesUtf8 : takesOthers)) continue;
      for (const Mode mode : {Mode::Never, Mode::Warning, Mode::Error}) {
        SCOPED_TRACE(testing::Message()
                     << form << ", " << input.label << ", mode " << toNumber(mode));
        c.setSubstitutionMode(mode);
        int32_t count = 0;
        const ZuStatus status = convert(input.codePage, input.bytes, &count);
        if (mode == Mode::Error) {
          EXPECT_FAILS(status);
          EXPECT_EQ(errors_.take(), Messages{ConversionFailed});
          // Error mode promises no complete output, so neither the count nor the bytes are
          // compared.
          continue;
        }
        EXPECT_OK(status);
        const char* output = to == kNativeUtf16 ? reinterpret_cast<char*>(units) : buffer_;
        // For UTF-16 the count is in units, so 3 units are compared as 6 bytes.
        const size_t size = to == kNativeUtf16 ? count * sizeof(char16_t) : count;
        EXPECT_EQ(std::string(output, size), test::icuConvert(input.codePage, to, input.bytes));
        // The parentheses call the constructor for a count and a value: one message in Warning
        // mode, an empty list in Never.
        EXPECT_EQ(errors_.take(), Messages(mode == Mode::Warning ? 1 : 0, CharacterSubstituted));
      }
    }
  }
}

// ISO-2022-JP switches character sets by escape sequences, and the bytes after one mean nothing
// without it. A piece that starts amid Japanese text decodes only if the converter remembers the
// set from the piece before.
TEST_F(CharacterConverterTest, ShiftStateLastsFromOnePieceToTheNextInEveryMode) {
  const std::u16string text = u"日本語 and 漢字、x表y終";
  const std::string source = test::icuEncode(test::kIso2022Jp, text);
  for (const ReportCodePageErrors mode :
       {ReportCodePageErrors::Never, ReportCodePageErrors::Warning, ReportCodePageErrors::Error}) {
    converter_.setSubstitutionMode(mode);
    std::string utf8;
    for (std::string_view rest = source; !rest.empty(); rest.remove_prefix(consumed_)) {
      // Seven bytes hold two of the three-byte characters, so the text is cut in many places, both
      // within a run of one character set and near a switch.
      ASSERT_OK(toUtf8(rest, test::kIso2022Jp, 7));
      // Without progress the rest would never get shorter and the loop would not end.
      ASSERT_GT(consumed_, 0);
      utf8 += output();
    }
    EXPECT_EQ(utf8, test::icuEncode(CodePage::Utf8, text));
    // Pieces that were cut short have posted truncations, which are expected and would otherwise
    // pile up.
    errors_.take();
  }
}

TEST_F(CharacterConverterTest, NullSourceOfLengthZeroIsAnEmptyText) {
  const char* bytes = nullptr;
  char16_t* units = nullptr;
  const CodePage latin1 = CodePage::Latin1;
  using Convert = std::function<ZuStatus(char*, int32_t*, int32_t*)>;
  const auto toUnits = [](char* output) { return reinterpret_cast<char16_t*>(output); };
  CharacterConverter& c = converter_;
  const struct {
    const char* form;
    // How many bytes at the start of the output must be zero: 2 for UTF-16 units, and also for the
    // xoCpgToCpg forms that count the source.
    size_t terminator;
    // The forms that give the length needed have no such count. Their lambdas leave the argument
    // alone, so it must keep its -1.
    bool countsTheSource;
    Convert convert;
  } cases[] = {
      {"xoAnsiToUTF8", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoAnsiToUTF8(out, 8, bytes, 0, written, consumed, latin1);
       }},
      {"xoAnsiToUTF8 from UTF-8", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoAnsiToUTF8(out, 8, bytes, 0, written, consumed, CodePage::Utf8);
       }},
      {"xoAnsiToUTF8 from UTF-16", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoAnsiToUTF8(out, 8, bytes, 0, written, consumed, CodePage::Utf16BE);
       }},
      {"xoUTF8ToAnsi", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoUTF8ToAnsi(out, 8, bytes, 0, written, consumed, latin1);
       }},
      {"xoUCS2ToAnsi", 1, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoUCS2ToAnsi(out, 8, units, 0, written, consumed, latin1, false);
       }},
      {"xoAnsiToUCS2", 2, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         // The capacity is in units here: 4 of them are the 8 bytes of the output.
         return c.xoAnsiToUCS2(toUnits(out), 4, bytes, 0, written, consumed, latin1, false);
       }},
      {"xoCpgToCpg", 2, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoCpgToCpg(out, 8, bytes, 0, written, consumed, latin1, test::kShiftJis);
       }},
      {"xoCpgToCpg by name", 2, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoCpgToCpg(out, 8, bytes, 0, written, consumed, "UTF8", "cp37");
       }},
      {"xoCpgToCpg2", 2, true,
       [&](char* out, int32_t* written, int32_t* consumed) {
         return c.xoCpgToCpg2(out, 8, bytes, 0, written, consumed, latin1, test::kShiftJis);
       }},
      {"xoAnsiToUTF8 needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return c.xoAnsiToUTF8(out, 8, bytes, 0, needed, latin1);
       }},
      {"xoUTF8ToAnsi needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return c.xoUTF8ToAnsi(out, 8, bytes, 0, needed, latin1);
       }},
      {"xoUCS2ToAnsi needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return c.xoUCS2ToAnsi(out, 8, units, 0, needed, latin1, false);
       }},
      {"xoAnsiToUCS2 needed", 2, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return c.xoAnsiToUCS2(toUnits(out), 4, bytes, 0, needed, latin1, false);
       }},
      {"xoCpgToCpg needed", 1, false,
       [&](char* out, int32_t* needed, int32_t*) {
         return c.xoCpgToCpg(out, 8, bytes, 0, needed, latin1, test::kShiftJis);
       }},
  };
  for (const auto& [form, terminator, countsTheSource, convert] : cases) {
    // Some rows write char16_t into this array, which needs a stricter alignment than char
    // ensures.
    alignas(char16_t) char output[8];
    // The filler and the -1 values below differ from what is expected, so a zero can only come
    // from the call.
    std::memset(output, '?', sizeof output);
    int32_t written = -1;
    int32_t consumed = -1;
    EXPECT_OK(convert(output, &written, &consumed)) << form;
    EXPECT_EQ(written, 0) << form;
    EXPECT_EQ(consumed, countsTheSource ? 0 : -1) << form;
    EXPECT_EQ(std::string(output, terminator), std::string(terminator, '\0')) << form;
    EXPECT_EQ(errors_.take(), Messages{}) << form;
  }
}

TEST(CharacterConverter, EveryFailedAllocationIsAFailure) {
  test::forEachFailingAllocation([] {
    // Made inside the body, so that each run starts with no converter open and has to allocate
    // again.
    CharacterConverter converter;
    char output[8];
    bool isLead = false;
    ZU_TRY(converter.initialize(0));
    // ZU_TRY hands a failure back to the helper. A call that hid one would let the run go on to
    // the checks below, where the missing result can show.
    ZU_TRY(converter.xoUTF8ToAnsi(output, sizeof output, "a", 1, nullptr, test::kShiftJis));
    ZU_TRY(converter.isPossibleLeadByte(test::kShiftJis, 0x81, &isLead));
    EXPECT_STREQ(output, "a");
    EXPECT_TRUE(isLead);
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
