/*
 * Fills strings, edits them and compares the text with a written-out result or with a
 * std::basic_string that went through the same steps. Typed tests repeat this for four string
 * types. Others make allocations fail, search released memory for a secret, or convert between
 * encodings. The last ones edit through ZuReplaceString, which writes its output into the very
 * buffer that still holds the unread input.
 */
#include "foundation/text/string.h"

#include <functional>
#include <random>
#include <string>

#include "foundation/text/replace_string.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using Edit = std::function<ZuStatus(ZuString&)>;

std::string edited(const char* text, const Edit& edit) {
  ZuString string;
  EXPECT_OK(string.initialize(text));
  EXPECT_OK(edit(string));
  return std::string(string.view());
}

template <typename String>
class EveryString : public testing::Test {};
using Strings = testing::Types<ZuString, ZuStringW, ZuStringEx, ZuStringWEx>;
TYPED_TEST_SUITE(EveryString, Strings, );

TYPED_TEST(EveryString, EditsWithPartsOfItselfAgreeWithAModel) {
  using View = typename TypeParam::View;
  using Unit = typename View::value_type;
  std::basic_string<Unit> model;
  TypeParam string;
  std::mt19937 random(1);
  const auto upTo = [&](size_t limit) { return static_cast<uint32_t>(random() % (limit + 1)); };
  for (int step = 0; step < 3000; ++step) {
    // The part points into the string that is about to change, so an edit must cope with a source
    // it moves or overwrites. The copy keeps the units for the model, as the view may dangle
    // afterwards.
    const View part = string.view().substr(upTo(model.size()), upTo(40));
    const std::basic_string<Unit> copy(part);
    const uint32_t offset = upTo(model.size());
    const uint32_t count = upTo(30);
    if (step % 500 == 499) {
      ASSERT_OK(string.initialize(part));
      model = copy;
    } else if (step % 3 == 0) {
      model.push_back('a' + upTo(25));
      ASSERT_OK(string.concat(model.back()));
    } else if (step % 3 == 1) {
      ASSERT_OK(string.concat(part));
      model += copy;
    } else {
      ASSERT_OK(string.replace(offset, count, part));
      model.replace(offset, count, copy);
      ASSERT_EQ(string.data()[model.size()], 0);
    }
    ASSERT_EQ(string.view(), model);
  }
}

TYPED_TEST(EveryString, CapacityIsExactYetAppendingSeldomAllocates) {
  TypeParam string;
  int allocations = 0;
  for (uint32_t length = 1; length <= 20000; ++length) {
    // The next allocation fails, so a failed append shows that a new block was needed. The retry
    // runs while this object still lives and must succeed.
    test::FailingAllocation failing;
    if (failed(string.concat('x'))) {
      ++allocations;
      ASSERT_OK(string.concat('x'));
    }
    // Here capacity() tells what the text and its terminator need, not the spare room in the
    // block: fewer than 30 new blocks serve 20000 appends.
    ASSERT_EQ(string.capacity(), length + 1);
  }
  EXPECT_GT(allocations, 0);
  EXPECT_LT(allocations, 30);

  ASSERT_OK(string.resize(4));
  EXPECT_EQ(string.length(), 3U);
  ASSERT_OK(string.concat(INT32_MIN));
  EXPECT_EQ(string.capacity(), 19U);
  EXPECT_EQ(string.length(), 14U);
}

TEST(String, BorrowedBufferIsFilledWithoutATerminatorAndNeverGrows) {
  test::ErrorCapture errors;
  char buffer[] = "ab??";
  ZuString string;
  // Two of the four bytes are already text. A third character leaves the last '?' alone. A fourth
  // would leave no room for a terminator and is refused, though none is written until terminated()
  // asks for it.
  string.initializeWithBuffer(buffer, 4, zuCPType::Utf8, 2);
  ASSERT_OK(string.concat("c"));
  EXPECT_STREQ(buffer, "abc?");
  EXPECT_FAILS(string.concat('d'));
  EXPECT_EQ(errors.take(), std::vector{Message::BorrowedBufferFull});

  ZuString moved = std::move(string);
  EXPECT_EQ(moved.terminated(), buffer);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(moved.kind(), zuCPType::Utf8);
}

TEST(String, FailedEditKeepsTheText) {
  const Edit edits[] = {
      [](ZuString& s) { return s.concat(UINT32_MAX); },
      [](ZuString& s) { return s.changeBytes(1, 1, s.data(), 3); },
      [](ZuString& s) { return s.replaceSubString("a", "a much longer text"); },
      [](ZuString& s) { return s.addQuotes('\''); },
      [](ZuString& s) { return s.forceEol(20); },
      [](ZuString& s) { return ZuReplaceString(&s).addQuotedBytes("x", 1, '"'); },
  };
  for (const Edit& edit : edits) {
    // The first run fails the first allocation, the next run the second, and so on until the edit
    // needs no more than are granted. Whichever step fails, the text must be as before.
    for (size_t successes = 0;; ++successes) {
      test::ErrorCapture errors;
      ZuString string;
      ASSERT_OK(string.initialize("a'a"));
      const test::FailingAllocation failing(successes);
      if (succeeded(edit(string))) break;
      EXPECT_TRUE(errors.outOfMemory());
      EXPECT_EQ(string.view(), "a'a");
    }
  }
}

TEST(String, SecretIsWipedFromEveryBufferItHasBeenIn) {
  const auto leavesTrace = [](auto string) {
    const test::ReleasedMemory released;
    {
      EXPECT_OK(string.initialize(u"hunter2"));
      EXPECT_OK(string.initialize(string.view()));
      EXPECT_OK(string.addQuotes('"'));
      EXPECT_OK(string.resize(1000));
      EXPECT_OK(string.resize(20));
      string.asCStr(zuCPType::Utf8);
      string.asCStr(zuCPType::Locale);
      const ZuStringW heir = std::move(string);
    }
    return released.contains(u"hunter2") || released.contains("hunter2");
  };
  EXPECT_FALSE(leavesTrace(ZuStringWEx()));
  // The plain string does leave a trace, which proves that the search would find one.
  EXPECT_TRUE(leavesTrace(ZuStringW()));
}

TEST(String, ReplacesWithoutSearchingWhatItPutIn) {
  const auto replacing = [](const char* wanted, const char* replacement) {
    return [=](ZuString& s) { return s.replaceSubString(wanted, replacement); };
  };
  EXPECT_EQ(edited("a-aa", replacing("a", "aa")), "aa-aaaa");
  // Taking out "ab" twice joins the a and b left over into a new "ab", which must stay.
  EXPECT_EQ(edited("aabbab", replacing("ab", nullptr)), "ab");
  EXPECT_EQ(edited("ab", replacing("", "x")), "ab");
  EXPECT_EQ(edited("one two",
                   [](ZuString& s) {
                     // The wanted text lies in the string being edited, so it must not be needed
                     // again once it is overwritten.
                     const ZuSubString part(s.data() + 4, 2);
                     return s.replaceSubString(&part, "her", 0);
                   }),
            "one hero");
}

TEST(String, QuotingDoublesEveryQuoteAndCanBeUndone) {
  // 70000 quotes do not fit a 16-bit count; doubled and enclosed they make 140002 characters.
  const std::string quotes(70000, '\'');
  ZuString string;
  ASSERT_OK(string.initialize(quotes));
  ASSERT_OK(string.addQuotes('\''));
  EXPECT_EQ(string.data(), quotes + quotes + "''");
  string.removeQuotes();
  EXPECT_EQ(string.data(), quotes);

  ZuStringW wide;
  ASSERT_OK(wide.initialize(u"\"\U0001F600"));
  ASSERT_OK(wide.addQuotedChars(wide, '"'));
  ASSERT_OK(wide.concat("\xE9", 1));
  ASSERT_OK(wide.concat(-12));
  EXPECT_EQ(wide.view(), u"\"\U0001F600\"\"\"\U0001F600\"é-12");
}

TEST(String, LineEditsSpareQuotedSections) {
  const Edit wrap = [](ZuString& s) { return s.insertLineBreaks(5, '\'', '"', 0); };
  const Edit tabs = [](ZuString& s) { return s.removeTabs('\'', '"', 0); };
  // A zero as the first quote switches off the one after it, so the tab between the double quotes
  // is replaced.
  const Edit allTabs = [](ZuString& s) { return s.removeTabs(0, '"', 0); };
  const Edit breaks = [](ZuString& s) { return s.removeLineBreaks('\'', 0, 0); };
  const Edit feeds = [](ZuString& s) { return s.removeLineFeeds('\'', 0, 0); };
  const Edit twoEols = [](ZuString& s) { return s.forceEol(2); };
  const Edit comments = [](ZuString& s) { return s.removeComments(); };
  // A word longer than the line is not cut, and breaks replace blanks outside quotes. Tabs in a
  // row become one blank, and those at the end vanish. removeLineBreaks() leaves the '\r' where
  // removeLineFeeds() takes it too. forceEol() adds the line ends missing from the wanted number
  // and takes none away.
  const struct {
    const Edit& edit;
    const char *before, *after;
  } cases[] = {
      {wrap, "ab cd", "ab cd"},
      {wrap, "ab cd ef gh i", "ab cd\nef gh\ni"},
      {wrap, "abcdefgh 'i j k l' m", "abcdefgh\n'i j k l'\nm"},
      {wrap, " abcdefgh", " abcdefgh"},
      {tabs, "a\t\tb'\t\"'\tc\t\t", "a b'\t\"' c"},
      {allTabs, "\"\t\"", "\" \""},
      {breaks, "a\r\nb'\n'", "a\r b'\n'"},
      {feeds, "a\r\nb\r\n", "a b"},
      {twoEols, "a\n", "a\n\n"},
      {twoEols, "\n\n\n", "\n\n\n"},
      {twoEols, "", "\n\n"},
      {comments, "a-- /*\nb/*/ x */c--", "a\nbc"},
      {comments, "a/**/b/* open", "ab"},
  };
  for (const auto& [edit, before, after] : cases) EXPECT_EQ(edited(before, edit), after);
}

TEST(WideString, ConvertsFromKindsAndCodePages) {
  ZuStringW string;
  ASSERT_OK(string.initialize("\xC3\xA9\xF0\x9F\x98\x80", 6, zuCPType::Utf8));
  EXPECT_EQ(string.data(), std::u16string_view(u"é\U0001F600"));
  ASSERT_OK(string.initialize(reinterpret_cast<const char*>(u"abc"), 2, zuCPType::Utf16));
  EXPECT_EQ(string.view(), u"ab");
  ASSERT_OK(string.initialize("\x80z", 2, CodePage{2252}));
  EXPECT_EQ(string.data(), std::u16string_view(u"€z"));
  ASSERT_OK(string.initialize("", 0, CodePage::Latin1));
  EXPECT_EQ(string.data(), std::u16string_view());

  test::ErrorCapture errors;
  EXPECT_FAILS(string.initialize("a\xC3", 2, zuCPType::Utf8));
  EXPECT_EQ(errors.lastSqlState(), "01004");
  EXPECT_FAILS(string.initialize("a", 1, CodePage{987654}));
  EXPECT_NE(errors.lastText().find("987654"), std::string::npos);
  EXPECT_EQ(errors.take(), (std::vector{Message::ConversionFailed, Message::CodePageNotAvailable}));
}

TEST(WideString, NarrowCopyIsUtf8OrElseTheLowBytes) {
  ZuStringW string;
  EXPECT_STREQ(string.asCStr(zuCPType::Utf8), "");
  ASSERT_OK(string.initialize(u"€\U0001F600"));
  EXPECT_STREQ(string.asCStr(zuCPType::Utf8), "\xE2\x82\xAC\xF0\x9F\x98\x80");
  // A lone surrogate has no UTF-8 form, so each unit is cut to its low byte: 0xD842 gives 0x42,
  // 'B'.
  ASSERT_OK(string.initialize(u"a\xD842"));
  EXPECT_STREQ(string.asCStr(zuCPType::Utf8), "aB");

  const test::FailingAllocation failing;
  // Without memory the caller gets this text instead of a null pointer.
  EXPECT_STREQ(string.asCStr(zuCPType::Utf8), "Out Of Memory");
}

TEST(ReplaceString, WritesPartsOfItsOwnTextAsAModelDoes) {
  std::mt19937 random(1);
  const auto upTo = [&](size_t limit) { return static_cast<uint32_t>(random() % (limit + 1)); };
  std::string rest(3000, ' ');
  for (char& unit : rest) unit = "abc'"[upTo(3)];
  std::string output;
  ZuStringEx target;
  ASSERT_OK(target.initialize(rest));
  {
    // The editor has a scope of its own because the target is read as a whole afterwards, when the
    // output and the unread rest have been joined.
    ZuReplaceString editor(&target);
    for (int step = 0; step < 200; ++step) {
      // Output already written and input not yet read share the target's buffer, and the part
      // comes from either, so concat() may have to move its own source.
      const std::string_view written(target.data(), output.size());
      const std::string_view source = step % 2 ? written : editor.view();
      const std::string_view part = source.substr(upTo(source.size()), upTo(300));
      output += part;
      ASSERT_OK(editor.concat(part.data(), part.size()));

      const uint32_t kept = upTo(10);
      const uint32_t skipped = upTo(10);
      editor.keep(kept);
      editor.skip(skipped);
      output += rest.substr(0, kept);
      rest.erase(0, kept + skipped);
      ASSERT_EQ(editor.view(), rest);
    }
  }
  EXPECT_EQ(target.view(), output + rest);
  EXPECT_EQ(target.capacity(), target.length() + 1);
}

TEST(ReplaceString, QuotesInputButRefusesACharacterThatIsCutOff) {
  test::ErrorCapture errors;
  ZuString narrow;
  ASSERT_OK(narrow.initialize("x=é'!", zuCPType::Utf8));
  {
    ZuReplaceString editor(&narrow);
    editor.keep(2);
    // The pointer stays on é and the apostrophe after skip() has passed them. One byte is half of
    // é and is refused with nothing written. Three bytes become six with the quotes, more than the
    // gap of three, so the source must survive while its place is overwritten.
    const char* value = editor.data();
    editor.skip(3);
    EXPECT_FAILS(editor.addQuotedBytes(value, 1, '\''));
    EXPECT_OK(editor.addQuotedBytes(value, 3, '\''));
  }
  EXPECT_EQ(narrow.view(), "x='é'''!");

  ZuStringW wide;
  EXPECT_FAILS(ZuReplaceStringW(&wide).addQuotedChars(u"\U0001F600", 1, '"'));
  EXPECT_OK(ZuReplaceStringW(&wide).addQuotedChars(u"\U0001F600", 2, '"'));
  EXPECT_EQ(wide.view(), u"\"\U0001F600\"");
  EXPECT_EQ(errors.lastSqlState(), "01004");
  EXPECT_EQ(errors.take(), std::vector(2, Message::ConversionFailed));
}

}  // namespace
}  // namespace zu
