/*
 * Checks how numbered placeholders are replaced as values are streamed in, and where message texts
 * come from. A string must be initialised with its text first; each value then takes the next
 * number and fills the placeholders that have both its number and its type. A failure makes the
 * string ignore further values until it is initialised again.
 */
#include "foundation/errors/param_string.h"

#include "foundation/errors/message_text.h"
#include "support/error_capture.h"
#include "support/faults.h"

namespace zu {
namespace {

TEST(ParamString, EachParameterFillsThePlaceholdersOfItsNumberAndType) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%s1 is %d2", "<%s1> is -2147483648"},
      {"%d3 %s1 and %s1", "4294967295 <%s1> and <%s1>"},
      {"%d1 %s2 %s4", "%d1 %s2 %s4"},
      {"", ""},
  };
  ZuParamString message;
  for (const auto& [text, expected] : cases) {
    ASSERT_OK(message.initialize(text));
    // The first value looks like a placeholder itself and must not be replaced in turn. In the
    // third case %d1 meets a string, %s2 a number and %s4 no value, so the text stays as it is.
    message << "<%s1>" << INT32_MIN << UINT32_MAX;
    EXPECT_EQ(message.view(), expected);
    EXPECT_FALSE(message.hasError());
  }
}

TEST(ParamString, TenthParameterHasAPlaceholderOfItsOwn) {
  ZuParamStringW message;
  // Ten is written %sx10, since "%s10" could also be read as %s1 followed by a 0.
  ASSERT_OK(message.initialize("%sx10 %s1 %s9", zuCPType::Utf8));
  for (int i = 1; i <= 9; ++i) message << ZuSubStringW(&u"abcdefghi"[i - 1], 1);
  ASSERT_OK(message.setQuotedParam(u"it's", u'\''));
  EXPECT_EQ(message.view(), u"'it''s' a i");
}

TEST(ParamString, IgnoresParametersFromAFailureUntilItIsInitialised) {
  ZuParamString message;
  ASSERT_OK(message.initialize("%s1 %s2"));
  {
    const test::FailingAllocation failure;
    message << std::string(100, 'a') << "b";
  }
  EXPECT_TRUE(message.hasError());
  // Although "b" is short, it is ignored after the failed first value, so %s2 stays open as well.
  EXPECT_EQ(message.view(), "%s1 %s2");

  ASSERT_OK(message.initialize("%s1"));
  EXPECT_EQ((message << "c").view(), "c");
}

TEST(MessageText, ComesFromTheCatalogueOrIsTheNumber) {
  char narrow[kMessageTextSize];
  char16_t wide[kMessageTextSize];
  // This lookup has to come before the ErrorCapture below, which opens the catalogue; until then
  // the number stands in for the text.
  EXPECT_EQ(std::string_view(narrow, winGetString(narrow, Message::OutOfMemory)), "30190");

  const test::ErrorCapture opensTheCatalogue;
  EXPECT_EQ(std::u16string_view(wide, winGetString(wide, Message::OutOfMemory)), u"Out Of Memory");
}

}  // namespace
}  // namespace zu
