/*
 * Checks how the tracer writes the arguments of ODBC calls: their width, names, escapes and masks,
 * and above all how far it reads through a pointer. A test enters a call with a TraceSQL function
 * and hands the result, with an argument's index from zero and a return code, to exitValue or
 * exitTarget, whose text it compares. Values lie right before an unreadable page, and token()
 * gives small addresses such as 0x10, so a read too far or of the wrong pointer ends the test with
 * a crash. The last tests call the name tables and printers directly, with buffers of chosen
 * sizes.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <limits>

#include "tracer/printers/printers.h"
#include "tracer/tracing_fixture.h"

namespace zu {
namespace {

using namespace std::literals;
using namespace test;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Puts values right before a page that cannot be read.
class Arguments : public TracingTest {
 protected:
  // Only the second of the two pages is closed, and values are written at the end of the first.
  Arguments() { mprotect(pages_ + pageSize_, pageSize_, PROT_NONE); }
  ~Arguments() override { munmap(pages_, 2 * pageSize_); }

  // With pages of 4096 bytes, three bytes land at offsets 4093 to 4095. Each call writes over the
  // end of the same page, so a value holds only until the next one is placed, and none may be
  // larger than a page.
  template <typename T = void>
  T* atEdge(const void* bytes, size_t size) {
    return static_cast<T*>(std::memcpy(pages_ + pageSize_ - size, bytes, size));
  }

  // The type of the argument decides how many bytes lie before the edge, hence the explicit int8_t
  // or uint16_t at the calls.
  void* number(auto value) { return atEdge(&value, sizeof value); }
  SQLCHAR* text(std::string_view bytes) { return atEdge<SQLCHAR>(bytes.data(), bytes.size()); }

  SQLWCHAR* text(std::u16string_view units) {
    return atEdge<SQLWCHAR>(units.data(), units.size() * sizeof(char16_t));
  }

  // The same, at an odd address.
  SQLWCHAR* oddText(std::u16string_view units) {
    // Units take an even number of bytes, so one more byte at the end moves the start to an odd
    // address. For "db" that is five bytes before the edge.
    std::string bytes(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
    bytes.push_back('\0');
    return atEdge<SQLWCHAR>(bytes.data(), bytes.size());
  }

  // Without a length the call gets a null pointer for it, which differs from a length of 0. Index
  // 3 is the data buffer.
  std::string fetched(SQLSMALLINT type, void* buffer, SQLLEN size, std::optional<SQLLEN> length) {
    return exitTarget(TraceSQLGetData(token(), 1, type, buffer, size, length ? &*length : nullptr),
                      3);
  }

  // Neither size nor length is given, so the width of the answer has to follow from the
  // information type.
  std::string info(SQLUSMALLINT type, void* buffer) {
    return exitTarget(TraceSQLGetInfo(token(), type, buffer, 0, nullptr), 2);
  }

 private:
  // Must be declared before pages_, whose initialiser uses it.
  const size_t pageSize_ = sysconf(_SC_PAGESIZE);
  char* const pages_ = static_cast<char*>(
      mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
};

TEST_F(Arguments, NumbersHaveTheirFullWidthAndTheirFirstName) {
  const auto bind = [](SQLSMALLINT type) {
    return TraceSQLBindCol(token(), 65535, type, nullptr, -1, nullptr);
  };
  EXPECT_EQ(exitValue(bind(SQL_C_CHAR), 1), "      65535 \n");
  EXPECT_EQ(exitValue(bind(SQL_C_ULONG), 2), "        -18 <SQL_C_BOOKMARK>\n");
  EXPECT_EQ(exitValue(bind(SQL_C_CHAR), 3), "0x00000000\n");
  // A length fills 21 columns, 19 spaces and two characters, where the numbers above fill 11.
  EXPECT_EQ(exitValue(bind(SQL_C_CHAR), 4), std::string(19, ' ') + "-1\n");
  EXPECT_EQ(exitValue(TraceSQLGetInfo(token(), 0, nullptr, 0, nullptr), 1),
            "          0 <SQL_ACTIVE_CONNECTIONS>\n");
  EXPECT_EQ(exitValue(TraceSQLSetStmtAttr(token(), -1, token(1), 0), 1),
            "         -1 <SQL_ATTR_CURSOR_SCROLLABLE>\n");
  // Cut to 16 bits, 70000 would show as 4464.
  EXPECT_EQ(exitValue(TraceSQLSetEnvAttr(token(), 70000, nullptr, 0), 1),
            "      70000 <unknown>\n");
  // Field 2 has a different name in each of the two functions, so the name depends on the function
  // as well as the value.
  EXPECT_THAT(exitValue(TraceSQLColAttributes(token(), 1, 2, nullptr, 0, nullptr, nullptr), 2),
              EndsWith("<SQL_COLUMN_TYPE>\n"));
  EXPECT_THAT(exitValue(TraceSQLColAttributesW(token(), 1, 2, nullptr, 0, nullptr, nullptr), 2),
              EndsWith("<SQL_DESC_CONCISE_TYPE>\n"));
}

TEST_F(Arguments, OutputsAreReadOnlyAfterSuccess) {
  // The lowest value shows whether the sign and the full width are kept.
  SQLLEN rows = std::numeric_limits<SQLLEN>::min();
  EXPECT_EQ(exitTarget(TraceSQLRowCount(token(), &rows), 1), " (" + std::to_string(rows) + ")\n");
  // The pointer here cannot be read, so the test survives only if the error keeps the tracer from
  // following it.
  EXPECT_EQ(exitTarget(TraceSQLRowCount(token(), token<SQLLEN>()), 1, SQL_ERROR), "\n");

  SQLHANDLE handle = token(0xABC);
  EXPECT_EQ(exitTarget(TraceSQLAllocEnv(&handle), 0), " ( 0x00000abc)\n");

  SQLSMALLINT length = 3;
  const auto cursorName = [&](SQLCHAR* name, SQLSMALLINT size) {
    return TraceSQLGetCursorName(token(), name, size, &length);
  };
  // SQL_NO_DATA does not count as success: the name buffer stays unread.
  EXPECT_EQ(exitTarget(cursorName(token<SQLCHAR>(), 9), 1, SQL_NO_DATA), " \n");
  EXPECT_EQ(exitTarget(cursorName(text("abc"), 9), 1), " [       3] \"abc\"\n");
  // The call reports three characters but the buffer has two, and the smaller number bounds the
  // read. The zero byte within it is shown as an escape and does not end the text.
  EXPECT_EQ(exitTarget(cursorName(text("a\0"sv), 2), 1), " [       2] \"a\\ 0\"\n");
  // A buffer of size 0 is not read even after success, whatever length is reported.
  EXPECT_EQ(exitTarget(cursorName(token<SQLCHAR>(), 0), 1), " \n");
}

TEST_F(Arguments, AnswersAreReadAtTheWidthThatOdbcDefines) {
  // Two bytes lie before the edge here, so a read of four would cross it; 100000 below does not
  // fit in two.
  EXPECT_EQ(info(SQL_MAX_COLUMN_NAME_LEN, number(uint16_t{65535})), " (65535)\n");
  EXPECT_EQ(info(SQL_QUOTED_IDENTIFIER_CASE, number(uint16_t{3})), " (3)\n");
  EXPECT_EQ(info(SQL_MAX_ROW_SIZE, number(uint32_t{100000})), " (100000)\n");
  EXPECT_EQ(info(SQL_GETDATA_EXTENSIONS, number(uint32_t{0x1F})), " ( 0x0000001f)\n");

  const SQLULEN most = std::numeric_limits<SQLULEN>::max();
  EXPECT_EQ(
      exitTarget(TraceSQLGetStmtAttr(token(), SQL_ATTR_MAX_ROWS, number(most), 0, nullptr), 2),
      " (" + std::to_string(most) + ")\n");

  // Read as 16 bits, -70000 would show as -4464.
  EXPECT_EQ(fetched(SQL_C_SLONG, number(int32_t{-70000}), 0, 4), " (-70000)\n");
  EXPECT_EQ(fetched(SQL_C_TINYINT, number(int8_t{-5}), 0, {}), " (-5)\n");
  EXPECT_EQ(fetched(SQL_C_BIT, number(uint8_t{1}), 0, 1), " (1)\n");
}

TEST_F(Arguments, OutputsAfterSuccessWithInfoAreShownAsAfterSuccess) {
  SQLLEN rows = 7;
  SQLHANDLE handle = token(0xABC);
  SQLSMALLINT length = 2;
  SQLINTEGER native = -5;
  // The calls are functions because each is entered three times, and text() and number() must
  // place their value anew each time on the page they share.
  const std::pair<std::function<int16_t()>, size_t> calls[] = {
      {[&] { return TraceSQLRowCount(token(), &rows); }, 1},
      {[&] { return TraceSQLAllocEnv(&handle); }, 0},
      {[&] { return TraceSQLGetCursorName(token(), text("ab"), 9, &length); }, 1},
      {[&] { return TraceSQLGetInfo(token(), SQL_DBMS_NAME, text("db"), 9, &length); }, 2},
      {[&] { return TraceSQLGetData(token(), 1, SQL_C_SLONG, number(-70000), 4, nullptr); }, 3},
      {[&] {
         // Index 4 is the native error, so the state is there only to be a valid text.
         return TraceSQLError(nullptr, nullptr, token(), text("HY000\0"sv), &native, nullptr, 0,
                              nullptr);
       },
       4},
  };
  for (const auto& [call, index] : calls) {
    const std::string succeeded = exitValue(call(), index, SQL_SUCCESS);
    EXPECT_EQ(exitValue(call(), index, SQL_SUCCESS_WITH_INFO), succeeded);
    // Without this, a printer that showed nothing after any return code would pass.
    EXPECT_NE(exitValue(call(), index, SQL_ERROR), succeeded);
  }
}

TEST_F(Arguments, FetchedDataIsReadOnlyWithinItsBuffer) {
  // SQL_NULL_DATA means that nothing was stored, so the buffer must not be read although it has a
  // size.
  EXPECT_EQ(fetched(SQL_C_SLONG, token(), 4, SQL_NULL_DATA), "\n");
  EXPECT_EQ(fetched(SQL_C_CHAR, token(), 9, SQL_NULL_DATA), " \n");
  EXPECT_EQ(fetched(SQL_C_WCHAR, token(), 0, 0), " \n");
  // With SQL_NO_TOTAL, or with no length at all, only the buffer's size of three bounds the read,
  // as the text has no terminator.
  EXPECT_EQ(fetched(SQL_C_CHAR, text("abc"), 3, SQL_NO_TOTAL), " [  3] \"abc\"\n");
  EXPECT_EQ(fetched(SQL_C_CHAR, text("abc"), 3, {}), " [  3] \"abc\"\n");
  EXPECT_EQ(fetched(SQL_C_WCHAR, text(u"abc"), 6, {}), " [ -3] \"abc\"\n");
  // Seven bytes hold three whole units, and a fourth would cross the edge. The brackets show 7,
  // the smaller of the size and the reported 100.
  EXPECT_EQ(fetched(SQL_C_WCHAR, text(u"abc"), 7, 100), " [       7] \"abc\"\n");
  EXPECT_EQ(exitValue(TraceSQLGetData(token(), 1, SQL_C_DOUBLE, token(), 8, nullptr), 3),
            " <unknown type>\n");
}

TEST_F(Arguments, DataOfATypeWithoutAPrinterEndsItsLine) {
  for (const SQLSMALLINT type :
       {SQL_C_LONG, SQL_C_SHORT, SQL_C_SBIGINT, SQL_C_DOUBLE, SQL_C_BINARY}) {
    // SQLGetData has six arguments, each with a line on entry and on exit, which makes twelve. A
    // value that did not end its line would lose one of them.
    TraceReturn(TraceSQLGetData(token(), 1, type, token(), 8, nullptr), SQL_SUCCESS);
    EXPECT_EQ(occurrences(trace(), "\n\t\t"), 2 * 6u) << type;
  }
}

// The state fills its six units without a terminator, so the reader has to stop by count. The wide
// forms show -3 in the brackets but keep to the same bound.
TEST_F(Arguments, SqlStatesAreReadNoFurtherThanTheirBuffer) {
  const auto diagnose = [&](int16_t handle) { return exitTarget(handle, 3); };
  EXPECT_EQ(diagnose(TraceSQLError(nullptr, nullptr, token(), text("HY0001"), nullptr, nullptr, 0,
                                   nullptr)),
            " [  6] \"HY0001\"\n");
  EXPECT_EQ(diagnose(TraceSQLErrorW(nullptr, nullptr, token(), text(u"HY0001"), nullptr, nullptr, 0,
                                    nullptr)),
            " [ -3] \"HY0001\"\n");
  EXPECT_EQ(diagnose(TraceSQLGetDiagRec(SQL_HANDLE_STMT, token(), 1, text("HY0001"), nullptr,
                                        nullptr, 0, nullptr)),
            " [  6] \"HY0001\"\n");
  EXPECT_EQ(diagnose(TraceSQLGetDiagRecW(SQL_HANDLE_STMT, token(), 1, text(u"HY0001"), nullptr,
                                         nullptr, 0, nullptr)),
            " [ -3] \"HY0001\"\n");
}

TEST_F(Arguments, WideTextMayStartAtAnOddAddress) {
  // Lengths of wide text count bytes here, so 4 stands for the two units of "db".
  SQLSMALLINT infoLength = 4;
  EXPECT_EQ(exitTarget(TraceSQLGetInfoW(token(), SQL_DBMS_NAME, oddText(u"db"), 4, &infoLength), 2),
            " [       4] \"db\"\n");
  SQLINTEGER attributeLength = 4;
  EXPECT_EQ(exitTarget(TraceSQLGetConnectAttrW(token(), SQL_ATTR_CURRENT_CATALOG, oddText(u"db"), 4,
                                               &attributeLength),
                       2),
            " [ -3] \"db\"\n");
  EXPECT_EQ(fetched(SQL_C_WCHAR, oddText(u"abc"), 6, {}), " [ -3] \"abc\"\n");
  // The suffix sv keeps the written zero as part of the text, and SQL_NTS needs it to find the
  // end.
  EXPECT_EQ(exitTarget(TraceSQLDriverConnectW(nullptr, nullptr, oddText(u"PWD=x;A=1\0"sv), SQL_NTS,
                                              nullptr, 0, nullptr, 0),
                       2),
            " [      -3] \"PWD=****;A=1\"\n");
}

TEST_F(Arguments, LengthsThatAreNotShownStillBoundTheRead) {
  // Takes the entry function as a parameter so that the narrow and the wide form get the same
  // arguments. The length is in bytes for both: 4 for two wide units.
  const auto setCatalog = [](auto enter, void* name, SQLINTEGER length) {
    return enter(token(), SQL_ATTR_CURRENT_CATALOG, name, length);
  };
  EXPECT_EQ(exitTarget(setCatalog(TraceSQLSetConnectAttr, text("db"), 2), 2), " [  2] \"db\"\n");
  EXPECT_EQ(exitTarget(setCatalog(TraceSQLSetConnectAttrW, text(u"db"), 4), 2), " [ -3] \"db\"\n");
  // After an error the value is not followed, and a placeholder stands in its place.
  EXPECT_EQ(exitTarget(setCatalog(TraceSQLSetConnectAttr, token(), 2), 2, SQL_ERROR), " (NYI) \n ");

  SQLSMALLINT length = 80;
  const auto diagnose = [&](SQLCHAR* message, SQLSMALLINT size) {
    return TraceSQLGetDiagRec(1, token(), 1, narrow("HY000"), nullptr, message, size, &length);
  };
  // A message buffer of size 0 leaves the message unread, though the length claims 80, while the
  // state beside it is still shown.
  EXPECT_EQ(exitTarget(diagnose(token<SQLCHAR>(), 0), 3), " [  5] \"HY000\"\n");
  EXPECT_EQ(exitTarget(diagnose(token<SQLCHAR>(), 0), 5), " (NYI) \n ");
  length = 900;
  // The reported 900 lies within the size of 1000, so the display limit of 512 is what cuts the
  // text.
  EXPECT_EQ(exitTarget(diagnose(text(std::string(900, 'm')), 1000), 5),
            " [512] \"" + std::string(512, 'm') + "\"\n");
}

// Bound buffers and their lengths belong to later calls and may hold nothing yet, so only the
// address is written. The same goes for the numeric output of SQL_DESC_LABEL, which is a text
// attribute.
TEST_F(Arguments, DeferredAndUnusedPointersAreNeverRead) {
  SQLLEN* offset = token<SQLLEN>();
  const std::string alone = " 0x00000010\n";
  EXPECT_EQ(exitValue(TraceSQLBindCol(token(), 1, SQL_C_CHAR, token(), 9, offset), 5), alone);
  EXPECT_EQ(exitValue(TraceSQLBindParameter(token(), 1, 1, 1, 1, 1, 0, token(), 9, offset), 9),
            alone);
  EXPECT_EQ(exitValue(TraceSQLSetDescRec(token(), 1, 1, 1, 1, 1, 1, token(), offset, offset), 9),
            alone);
  EXPECT_EQ(exitValue(TraceSQLSetDescField(token(), 1, SQL_DESC_DATA_PTR, token(), 0), 3), alone);
  EXPECT_EQ(
      exitValue(TraceSQLColAttribute(token(), 1, SQL_DESC_LABEL, nullptr, 0, nullptr, offset), 6),
      alone);
  // Attribute 65641 is 65536 + 105. Cut to 16 bits it would pass for the trace file attribute, and
  // the tracer would then read the unreadable pointer as text.
  EXPECT_EQ(
      exitValue(TraceSQLSetConnectAttr(token(), 0x10000 + SQL_ATTR_TRACEFILE, token(), SQL_NTS), 2),
      " [Unknown attribute 65641]\n");
}

// Printable units are checked sixteen at a time, the last sixteen overlapping those before them.
TEST_F(Arguments, WideTextIsEscapedFromItsFirstUnprintableUnitOn) {
  // Forty units make the blocks 0 to 15 and 16 to 31, and a last one from 24 to 39. The positions
  // lie on both sides of those borders, so an overlap that repeated or dropped units would show.
  constexpr size_t kLength = 40;
  for (const size_t at : {0, 1, 15, 16, 17, 23, 24, 31, 32, 39}) {
    std::u16string units(kLength, u'a');
    // The low byte of this unit is 0x41, a printable letter, so a check of low bytes alone would
    // miss it. In UTF-8 it is c5 81.
    units[at] = u'\u0141';
    const std::string shown =
        std::string(at, 'a') + "\\c5\\81" + std::string(kLength - at - 1, 'a');
    EXPECT_EQ(exitTarget(TraceSQLPrepareW(token(), text(units), kLength), 1),
              " [      40] \"" + shown + "\"\n")
        << at;
  }
}

TEST_F(Arguments, WideTextFollowsTheUnicodeType) {
  const auto prepare = [&](SQLWCHAR* statement, SQLINTEGER length) {
    return exitTarget(TraceSQLPrepareW(token(), statement, length), 1);
  };
  // Five units: one for the euro sign, two for the emoji, one for the exclamation mark and one for
  // a lone surrogate, which becomes the replacement character ef bf bd.
  EXPECT_EQ(prepare(text(u"\u20AC\U0001F600!\xD800"), 5),
            R"( [       5] "\e2\82\ac\f0\9f\98\80!\ef\bf\bd")"
            "\n");
  // The unprintable unit is the sixteenth, the last of the first block, with one more unit behind
  // it.
  EXPECT_EQ(prepare(text(u"sixteen units: \u0141."), 17),
            " [      17] \"sixteen units: \\c5\\81.\"\n");

  TraceReturn(TraceSQLSetEnvAttr(token(), SQL_ATTR_APP_UNICODE_TYPE, token(SQL_NK_CP_UTF8), 0), 0);
  // Setting a null value afterwards must leave UTF-8 in force, as the next line shows: its four
  // units are single bytes, and four UTF-16 units would cross the edge.
  TraceReturn(TraceSQLSetEnvAttr(token(), SQL_ATTR_APP_UNICODE_TYPE, nullptr, 0), 0);
  EXPECT_EQ(prepare(atEdge<SQLWCHAR>("byte", 4), 4), " [       4] \"byte\"\n");
}

TEST_F(Arguments, LongTextIsCutWithAWholeEnding) {
  // Plain letters, escapes, and escapes moved along by one character, so that the limit falls at
  // different places within an escape. The tolerance of one below allows for that.
  for (const std::string& statement :
       {std::string(3000, 'x'), std::string(3000, '\n'), "x" + std::string(3000, '\n')}) {
    const std::string value = exitValue(TraceSQLPrepare(token(), text(statement), 3000), 1);
    EXPECT_THAT(value, EndsWith("...\"\n"));
    EXPECT_NEAR(value.size(), 2062, 1);
  }
}

TEST_F(Arguments, PasswordsInConnectionStringsAreMasked) {
  // Pairs of what is given and what may be shown. A doubled closing brace or quote belongs to the
  // value, and a semicolon inside braces or quotes does not end it. A lone quote, as in it's, does
  // not hide the next setting, but an unclosed brace masks all that follows. Where a stray quote
  // makes the end doubtful, the mask runs on and swallows NewPwd too. The value of 1500 characters
  // shows that a long secret does not push the settings behind it out of view.
  const std::pair<std::string, std::string> cases[] = {
      {"DSN=a;UID=b;PWD=secret;X=1", "DSN=a;UID=b;PWD=****;X=1"},
      {" password = secret ;PWDX=1", " password =****;PWDX=1"},
      {"KeyStorePassword=secret;oldpwd=secret", "KeyStorePassword=****;oldpwd=****"},
      {"PWD= {se}};cret};X=1", "PWD=****;X=1"},
      {"PWD='se'';cret';X=\"1\"", "PWD=****;X=\"1\""},
      {"PWD=se\"cr;et\";X=1", "PWD=****;X=1"},
      {"PWD=it's;X=1", "PWD=****;X=1"},
      {"PWD={se;cret", "PWD=****"},
      {"PWD=a'b;NewPwd='se;cret';X=1", "PWD=****;X=1"},
      {"More={UID=a;PWD=secret;};X=1", "More={UID=a;PWD=****;};X=1"},
      {"PWD=" + std::string(1500, 's') + ";X=1", "PWD=****;X=1"},
  };
  for (const auto& [given, masked] : cases) {
    SQLSMALLINT length = given.size();
    SQLCHAR* bytes = text(given);
    // The same buffer serves as input and output, so both have to be masked. The call must be
    // complete before the wide text takes its place on the page.
    TraceReturn(TraceSQLDriverConnect(nullptr, nullptr, bytes, length, bytes, 2000, &length, 0), 0);
    SQLWCHAR* units = text(std::u16string(given.begin(), given.end()));
    TraceReturn(TraceSQLBrowseConnectW(nullptr, units, length, units, 2000, &length), 0);
    // Each of the two calls shows its input on entry and on exit, and its output on exit only:
    // three times two.
    EXPECT_EQ(occurrences(trace(), "] \"" + masked + "\"\n"), 6u) << trace();
  }
}

TEST_F(Arguments, PasswordsAreMaskedBeforeTheTextIsCut) {
  // The text has 8 + 600 + 5 = 613 characters, and its closing quote lies beyond the first 512.
  // Were it cut first, the quote would seem unclosed, the value would end at the first semicolon,
  // and the rest of the secret would be shown.
  SQLCHAR* returned = text("PWD=a'b;" + std::string(600, 's') + "';X=1");
  EXPECT_EQ(exitTarget(TraceSQLBrowseConnect(nullptr, nullptr, 0, returned, 613, nullptr), 3),
            " [512] \"PWD=****;X=1\"\n");
}

TEST_F(Arguments, PasswordsStayHiddenUnderTheWrongUnicodeType) {
  // The text is UTF-16 but is now taken for bytes, twelve of them for six units.
  nkSetAppUnicodeType(SQL_NK_CP_UTF8);
  // One byte of the first letter is a semicolon.
  TraceReturn(TraceSQLBrowseConnectW(token(), text(u"PWD=\u043B~"), 12, nullptr, 0, nullptr), -1);
  // The mask has to reach the end of the text: had it stopped at the false semicolon, the tilde
  // behind it would be visible.
  EXPECT_THAT(trace(), HasSubstr("=****\"\n"));
  EXPECT_THAT(trace(), Not(HasSubstr("~")));
}

TEST_F(Arguments, AuthenticationOfConnectIsMasked) {
  TraceReturn(TraceSQLConnect(nullptr, narrow("a"), 1, narrow("b"), 1, narrow("secret"), SQL_NTS),
              0);
  TraceReturn(TraceSQLConnectW(nullptr, wide(u"a"), 1, wide(u"b"), 1, wide(u"secret"), SQL_NTS), 0);
  // Two calls, each shown on entry and on exit. The brackets hold the SQL_NTS that was passed, so
  // the secret's real length stays hidden as well.
  EXPECT_EQ(occurrences(trace(), "[      -3] \"****\"\n"), 4u);
}

TEST(Names, EveryReturnCodeHasItsName) {
  const std::pair<SQLRETURN, std::string_view> codes[] = {
      {SQL_SUCCESS, "SQL_SUCCESS"},
      {SQL_SUCCESS_WITH_INFO, "SQL_SUCCESS_WITH_INFO"},
      {SQL_ERROR, "SQL_ERROR"},
      {SQL_INVALID_HANDLE, "SQL_INVALID_HANDLE"},
      {SQL_STILL_EXECUTING, "SQL_STILL_EXECUTING"},
      {SQL_NEED_DATA, "SQL_NEED_DATA"},
      {SQL_NO_DATA, "SQL_NO_DATA_FOUND"},
      {3, "UNKNOWN SQL RETURN CODE!"},
  };
  for (const auto& [code, name] : codes) EXPECT_EQ(RetToChar(code), name);
}

// Each value has a name in the table of its argument, and another name or none in the others.
TEST(Names, EachNamedArgumentHasItsTable) {
  // Small values such as 1 and 2 recur on purpose, because they mean something else in each table.
  // SQL_FETCH_LAST is named for the fetch functions but is unknown to SQLDataSources and
  // SQLDrivers.
  const struct {
    std::string_view function;
    int32_t apiId;
    size_t index;
    int32_t value;
    std::string_view name;
  } arguments[] = {
      {"SQLBindCol", SQL_API_SQLBINDCOL, 2, SQL_C_CHAR, "SQL_C_CHAR"},
      {"SQLColAttributes", SQL_API_SQLCOLATTRIBUTES, 2, 2, "SQL_COLUMN_TYPE"},
      {"SQLColAttribute", SQL_API_SQLCOLATTRIBUTE, 2, 2, "SQL_DESC_CONCISE_TYPE"},
      {"SQLFreeStmt", SQL_API_SQLFREESTMT, 1, 1, "SQL_DROP"},
      {"SQLTransact", SQL_API_SQLTRANSACT, 2, 1, "SQL_ROLLBACK"},
      {"SQLDriverConnect", SQL_API_SQLDRIVERCONNECT, 7, 1, "SQL_DRIVER_COMPLETE"},
      {"SQLGetData", SQL_API_SQLGETDATA, 2, SQL_C_CHAR, "SQL_C_CHAR"},
      {"SQLGetFunctions", SQL_API_SQLGETFUNCTIONS, 1, 1001, "SQL_API_SQLALLOCHANDLE"},
      {"SQLGetInfo", SQL_API_SQLGETINFO, 1, SQL_DBMS_NAME, "SQL_DBMS_NAME"},
      {"SQLGetTypeInfo", SQL_API_SQLGETTYPEINFO, 1, SQL_CHAR, "SQL_CHAR"},
      {"SQLSetConnectOption", SQL_API_SQLSETCONNECTOPTION, 1, 105, "SQL_OPT_TRACEFILE"},
      {"SQLSetStmtOption", SQL_API_SQLSETSTMTOPTION, 1, 13, "SQL_GET_BOOKMARK"},
      {"SQLSpecialColumns", SQL_API_SQLSPECIALCOLUMNS, 1, 1, "SQL_BEST_ROWID"},
      {"SQLSpecialColumns", SQL_API_SQLSPECIALCOLUMNS, 8, 1, "SQL_SCOPE_TRANSACTION"},
      {"SQLSpecialColumns", SQL_API_SQLSPECIALCOLUMNS, 9, 1, "SQL_NULLABLE"},
      {"SQLStatistics", SQL_API_SQLSTATISTICS, 7, 1, "SQL_INDEX_ALL"},
      {"SQLStatistics", SQL_API_SQLSTATISTICS, 8, 1, "SQL_ENSURE"},
      {"SQLDataSources", SQL_API_SQLDATASOURCES, 1, SQL_FETCH_LAST, "unknown"},
      {"SQLExtendedFetch", SQL_API_SQLEXTENDEDFETCH, 1, SQL_FETCH_LAST, "SQL_FETCH_LAST"},
      {"SQLSetPos", SQL_API_SQLSETPOS, 2, 1, "SQL_REFRESH"},
      {"SQLSetPos", SQL_API_SQLSETPOS, 3, 1, "SQL_LOCK_EXCLUSIVE"},
      {"SQLSetScrollOptions", SQL_API_SQLSETSCROLLOPTIONS, 1, 1, "SQL_CONCUR_READ_ONLY"},
      {"SQLDrivers", SQL_API_SQLDRIVERS, 1, SQL_FETCH_LAST, "unknown"},
      {"SQLBindParameter", SQL_API_SQLBINDPARAMETER, 2, 4, "SQL_PARAM_OUTPUT"},
      {"SQLBindParameter", SQL_API_SQLBINDPARAMETER, 3, SQL_C_CHAR, "SQL_C_CHAR"},
      {"SQLBindParameter", SQL_API_SQLBINDPARAMETER, 4, SQL_CHAR, "SQL_CHAR"},
      {"SQLAllocHandle", SQL_API_SQLALLOCHANDLE, 0, 1, "SQL_HANDLE_ENV"},
      {"SQLBindParam", SQL_API_SQLBINDPARAM, 2, SQL_C_CHAR, "SQL_C_CHAR"},
      {"SQLBindParam", SQL_API_SQLBINDPARAM, 3, SQL_CHAR, "SQL_CHAR"},
      {"SQLEndTran", SQL_API_SQLENDTRAN, 0, 1, "SQL_HANDLE_ENV"},
      {"SQLFreeHandle", SQL_API_SQLFREEHANDLE, 0, 1, "SQL_HANDLE_ENV"},
      {"SQLGetConnectAttr", SQL_API_SQLGETCONNECTATTR, 1, 10001, "SQL_ATTR_AUTO_IPD"},
      {"SQLGetEnvAttr", SQL_API_SQLGETENVATTR, 1, 200, "SQL_ATTR_ODBC_VERSION"},
      {"SQLGetStmtAttr", SQL_API_SQLGETSTMTATTR, 1, 13, "SQL_GET_BOOKMARK"},
      {"SQLSetConnectAttr", SQL_API_SQLSETCONNECTATTR, 1, 5, "SQL_ATTR_ROW_BIND_TYPE"},
      {"SQLSetDescField", SQL_API_SQLSETDESCFIELD, 2, 1099, "SQL_DESC_ALLOC_TYPE"},
      {"SQLSetDescRec", SQL_API_SQLSETDESCREC, 2, SQL_C_CHAR, "SQL_C_CHAR"},
      {"SQLSetEnvAttr", SQL_API_SQLSETENVATTR, 1, 200, "SQL_ATTR_ODBC_VERSION"},
      {"SQLSetStmtAttr", SQL_API_SQLSETSTMTATTR, 1, -1, "SQL_ATTR_CURSOR_SCROLLABLE"},
      {"SQLFetchScroll", SQL_API_SQLFETCHSCROLL, 1, SQL_FETCH_LAST, "SQL_FETCH_LAST"},
  };
  char buffer[64];
  for (const auto& [name, apiId, index, value, expected] : arguments) {
    // The signature is given just enough arguments to make the tested one its last.
    const FunctionSignature function{name, apiId, false, index + 1, {}, {}};
    tagTRACESTR record{&function, 0, {}};
    // Going through intptr_t extends the sign, so that -1 fills the whole slot as a negative
    // argument would.
    record.values[index] = static_cast<uintptr_t>(intptr_t{value});
    ExtraInfo(buffer, sizeof buffer, &record, index);
    EXPECT_EQ(buffer, "<" + std::string(expected) + ">\n") << name << " " << index;
  }
}

TEST(Printers, WriteTerminatedTextWithinTheBuffer) {
  char buffer[32];
  const auto display = [&](const char* text, ptrdiff_t length, size_t size = sizeof buffer) {
    DisplayStringPtr(buffer, size, text, length, 100, false);
    return std::string(buffer);
  };
  EXPECT_EQ(display("abc", SQL_NTS), "\"abc\"\n");
  // Ten bytes hold two quotes, three letters, three dots, the newline and the terminator. The
  // ending is kept whole and the text gives way.
  EXPECT_EQ(display("abcdefgh", 8, 10), "\"abc...\"\n");
  EXPECT_EQ(display(nullptr, 1), "<empty string>\n");
  // A fixed notice is simply cut: five characters and the terminator.
  EXPECT_EQ(display("abc", 0, 6), "<zero");
  EXPECT_EQ(display("abc", -7), "<Invalid string length!>\n");

  const FunctionSignature function{"SQLFetch", SQL_API_SQLFETCH, false, 1, {ArgTypes::HStmt}, {4}};
  // As a 16-bit signed word, 0x1FFFE keeps only 0xFFFE, which is -2.
  const tagTRACESTR record{&function, 0, {0x1FFFE}};
  HandleArgument(&record, 0, true, buffer, sizeof buffer, ArgTypes::SWord);
  EXPECT_STREQ(buffer, "         -2 \n");
  // The handle is cut to nine characters and the terminator, and so loses its last two digits.
  HandleArgument(&record, 0, true, buffer, 10, ArgTypes::HStmt);
  EXPECT_STREQ(buffer, " 0x0001ff");

  // Zero is the result for success, and U+00E9 becomes the two bytes c3 a9.
  EXPECT_EQ(utf16ToAnsi(buffer, sizeof buffer, u"\u00E9!", xoUTF16Len(u"\u00E9!")), 0);
  EXPECT_STREQ(buffer, "\xC3\xA9!");
}

}  // namespace
}  // namespace zu
