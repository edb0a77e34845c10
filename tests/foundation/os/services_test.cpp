/*
 * Tests the small services around text lines, environment values, system names and threads.
 * Expected values come from literals or from the system's own calls, such as gethostname and
 * getpwuid, so the results fit the machine. The line tests go through linesOf(), which reads a
 * whole text with repeated calls.
 */
#include <pwd.h>
#include <unistd.h>

#include "fixture.h"
#include "foundation/os/environment.h"
#include "foundation/os/text_lines.h"
#include "foundation/os/threads.h"

namespace zu {
namespace {

// A line that was cut is followed by "...".
std::vector<std::string> linesOf(const char* text) {
  // The buffer has one more place, for the terminator.
  constexpr uint16_t kMaximum = 8;
  std::vector<std::string> lines;
  char line[kMaximum + 1];
  for (uint16_t position = 0, length = 0;;) {
    // Moves position on, so the next call starts behind this line. length also carries two signals
    // and may be used as a length only after both are ruled out.
    bosgetbl(text, &position, line, kMaximum, &length);
    if (length == kNoMoreLines) return lines;
    lines.push_back(length == kLineWasCut ? line + std::string("...") : std::string(line, length));
  }
}

TEST(TextLines, EndAtALineFeedOutsideQuotes) {
  EXPECT_THAT(linesOf("a\r\n\nb"), ElementsAre("a", "", "b"));
  EXPECT_THAT(linesOf("'a\nb'\nc"), ElementsAre("'a\nb'", "c"));
  // A double quote inside single quotes is plain text, and the other way round.
  EXPECT_THAT(linesOf("'\"'\n'\"'\nc"), ElementsAre("'\"'\n'\"'", "c"));
  // A comment comes back as its semicolon alone, and the apostrophe in it opens no quotes. A
  // semicolon further on starts no comment, and \x1A ends the text.
  EXPECT_THAT(linesOf("; it's a long comment\na;b\x1Az"), ElementsAre(";", "a;b"));
  // Eight characters fit, with the line end not counted. Of nine, the last comes with the next
  // call.
  EXPECT_THAT(linesOf("12345678\r\n123456789"), ElementsAre("12345678", "12345678...", "9"));
}

TEST(TextLines, CaseChangesUpToTheCountOrTheTerminator) {
  char text[] = "abC\0d";
  // The count covers the whole array, yet the "d" behind the zero stays small.
  UpperText(text, sizeof text);
  LowerText(text, 1);
  EXPECT_THAT(text, testing::ElementsAreArray("aBC\0d"));
}

TEST(Environment, WideValueIsCutBetweenCharacters) {
  const ScopedVariable variable("ZU_TEST_VALUE", "\u00e9\U0001F600");
  char16_t value[4];
  EXPECT_EQ(std::u16string(bosGetEnv(u"ZU_TEST_VALUE", value, 4)), u"\u00e9\U0001F600");
  // The text needs 1 + 2 units and a terminator. With room for 3, the surrogate pair is left out
  // whole rather than split.
  EXPECT_EQ(std::u16string(bosGetEnv(u"ZU_TEST_VALUE", value, 3)), u"\u00e9");
  EXPECT_EQ(bosGetEnv(u"ZU_TEST_UNSET", value, 4), nullptr);
}

TEST(Environment, NamesAreTheSystemsAndCutToTheBuffer) {
  char name[256] = {};
  ASSERT_EQ(gethostname(name, sizeof name), 0);
  char16_t shortened[4];
  // Four places hold three characters and the terminator.
  ASSERT_OK(bosGetMachineName(shortened, 4));
  EXPECT_EQ(shortened, wide(name).substr(0, 3));
  const passwd* user = getpwuid(getuid());
  if (user) {
    ASSERT_OK(bosGetHostUser(name, sizeof name));
    EXPECT_STREQ(name, user->pw_name);
  }
  bosGetCommand(nullptr, name, sizeof name);
  EXPECT_STREQ(name, "foundation_os_test");
}

TEST(Threads, ExitValueReachesWhoeverJoins) {
  pthread_t thread{};
  // The address of thread serves as a value that is easy to recognise after the join.
  ASSERT_EQ(UtlThreadCreate([](void* value) -> void* { UtlThreadExit(value); }, &thread, &thread),
            0);
  void* value = nullptr;
  pthread_join(thread, &value);
  EXPECT_EQ(value, &thread);
}

TEST(Threads, FailedCreationIsExplained) {
  ErrorCapture errors;
  EXPECT_OK(UtlThreadCreateFail(0));
  EXPECT_FAILS(UtlThreadCreateFail(-1));
  // -1 stands for too many threads; other numbers appear in the message.
  EXPECT_EQ(errors.lastText(), "A thread could not be created: too many threads are running.");
  EXPECT_FAILS(UtlThreadCreateFail(11));
  EXPECT_EQ(errors.lastText(), "A thread could not be created: system error 11.");
  EXPECT_EQ(errors.take(), std::vector(2, Message::ThreadNotCreated));
}

}  // namespace
}  // namespace zu
