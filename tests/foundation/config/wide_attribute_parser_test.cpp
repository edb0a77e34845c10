#include "foundation/config/wide_attribute_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors/error_list.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

constexpr uint8_t kKey[] = {1, 35, 69, 103, 137, 171, 205, 239};

class WideParser : public ZuValueParserW {
 public:
  explicit WideParser(const ZuSubStringW& text) : ZuValueParserW(&text, ';', nullptr, false) {}
};

std::string narrow(std::u16string_view ascii) { return {ascii.begin(), ascii.end()}; }

std::string decipher(const ZuMemoryBuffer& secret) {
  ZuMemoryBuffer plain;
  EXPECT_OK(plain.init(&secret, kKey));
  return narrow(plain.view());
}

TEST(WideAttributeParser, CredentialsComeOutOnlyEnciphered) {
  test::ErrorCapture errors;
  WideParser parser(u"uid=me;PWD={a;b}}c};DSN=db");
  ASSERT_OK(parser.initialize(kKey));
  EXPECT_EQ(parser.getAttributeValue(u"PWD"), nullptr);
  EXPECT_EQ(parser.getUnusedCount(), 2);
  EXPECT_EQ(narrow(*parser.getAttributeValue(u"dsn")), "db");

  bool isSecure = false;
  ZuMemoryBuffer secret;
  ASSERT_OK(parser.getAttributeValue(u"PASSWORD", u"PWD", &isSecure, secret));
  EXPECT_TRUE(isSecure);
  EXPECT_EQ(decipher(secret), "a;b}c");
  ASSERT_OK(parser.getAttributeValue(u"x", u"y", &isSecure, secret));
  EXPECT_FALSE(isSecure);

  const ZuSubStringW dsn(u"DSN");
  EXPECT_FAILS(parser.getAttributeValue(&dsn, &isSecure, secret));
  EXPECT_FAILS(parser.getAttributeValue(u"PWD", u"UID", &isSecure, secret));
  EXPECT_FAILS(WideParser(u"PWD=x").initialize(nullptr));
  EXPECT_EQ(errors.take(), (std::vector{Message::ValueNotSecure, Message::SyntaxError,
                                        Message::SecureValueUnreadable}));
}

TEST(WideAttributeParser, WritingSecureValuesNeedsTheKey) {
  test::ErrorCapture errors;
  WideParser parser(u"A={x}};y};B={{b}}};PWD={{a}};UID={b}}}");
  ASSERT_OK(parser.initialize(kKey));
  ZuStringWEx out;
  EXPECT_FAILS(parser.buildString(&out, ';'));
  EXPECT_EQ(errors.take(), std::vector{Message::SecureValueUnreadable});
  ASSERT_OK(parser.buildString(&out, kKey, ';'));
  EXPECT_EQ(narrow(out), "A={x}};y};B={{b}}};PWD={{a}};UID={b}}}");

  ZuMemoryBuffer secret;
  ASSERT_OK(secret.set(u"new", ZuMemoryBuffer::kTerminated, kKey));
  ASSERT_OK(parser.addAttribute(u"Password", &secret, u"pwd"));
  ASSERT_OK(parser.buildString(&out, kKey, ';'));
  EXPECT_EQ(narrow(out), "A={x}};y};B={{b}}};PWD=new");

  parser.removeAttribute(static_cast<uint32_t>(parser.getAttributeValue(u"pwd...", 3)));
  EXPECT_EQ(parser.getAttributeValue(u"pwd", 3), -1);
  ASSERT_OK(parser.buildString(&out, ';'));
  EXPECT_EQ(narrow(out), "A={x}};y};B={b}");
}

TEST(WideAttributeParser, EqualSynonymsAreOnlyAWarning) {
  test::ErrorCapture errors;
  WideParser parser(u"UID=secure;Other=you");
  ASSERT_OK(parser.initialize(kKey));
  const ZuSubStringW* value = nullptr;
  ASSERT_OK(parser.addAttribute(u"LOGONID", u"me", nullptr));
  EXPECT_FAILS(parser.getAttributeValue(u"LOGONID", u"UID", value));
  EXPECT_FAILS(parser.getAttributeValue(u"LOGONID", u"Other", value));
  ASSERT_OK(parser.addAttribute(u"UID", u"me", nullptr));
  ASSERT_OK(parser.getAttributeValue(u"LOGONID", u"UID", value));
  EXPECT_EQ(narrow(*value), "me");
  EXPECT_EQ(errors.list().errorCount(), 2U);
  EXPECT_EQ(errors.list().warningCount(), 1U);
}

TEST(WideAttributeParser, SyntaxErrorsShowNoSecret) {
  test::ErrorCapture errors;
  EXPECT_FAILS(WideParser(u"PWD=a;pwd=*b").initialize(kKey));
  EXPECT_EQ(errors.lastText(), "Syntax error at offset 9. The key before \"=\" was given twice.");

  const ZuSubStringW text(u"2nd=1");
  EXPECT_FAILS(ZuValueParserW(&text, ';', u"the login", false).initialize(kKey));
  EXPECT_EQ(errors.lastText(), "Syntax error at offset 0 of the login.");
}

TEST(WideAttributeParser, ResizedMarksKeepWhatFits) {
  WideParser parser(u"a=;b=;c=");
  ASSERT_OK(parser.initialize(kKey));
  for (const char16_t* key : {u"a", u"c"}) parser.getAttributeValue(key);
  ASSERT_OK(parser.resizeUnused(20));
  EXPECT_EQ(parser.getUnusedCount(), 1);
  ASSERT_OK(parser.resizeUnused(1));
  ASSERT_OK(parser.resizeUnused(3));
  EXPECT_EQ(parser.getUnusedCount(), 2);
}

TEST(WideAttributeParser, ReportsEveryFailedAllocation) {
  test::forEachFailingAllocation([] {
    WideParser parser(u"a=1;PWD={;}");
    ZuStringWEx out;
    ZU_TRY(parser.initialize(kKey));
    ZU_TRY(parser.buildString(&out, kKey, ';'));
    EXPECT_EQ(narrow(out), "a=1;PWD={;}");
    return ZuStatus::Success;
  });
}

TEST(WideAttributeParser, LeavesNoCredentialInReleasedMemory) {
  const test::ReleasedMemory released;
  {
    WideParser parser(u"UID=hunter2;PWD={hunter2;}");
    ZuStringWEx out;
    ASSERT_OK(parser.initialize(kKey));
    ASSERT_OK(parser.addAttribute(u"Password", u"hunter2'", nullptr));
    ASSERT_OK(parser.buildString(&out, kKey, ';'));
  }
  EXPECT_FALSE(released.contains(u"hunter2"));
}

}  // namespace
}  // namespace zu
