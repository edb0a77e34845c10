/*
 * Checks reading, and the writes that bear on it, through the profile calls in their narrow, wide
 * and Windows-named forms, through an open cache and through a ZuIni object. A path names one
 * file; a logical name such as odbc.ini stands for the user's file, with the system's filling in
 * the sections that it lacks. What was read is cached, yet later changes to the files must show.
 * The tests also pin down which calls record a missing file and which just give the default.
 */
#include <filesystem>

#include "foundation/config/ini.h"
#include "foundation/config/ini_file_cache.h"
#include "foundation/config/windows_calls.h"
#include "foundation/errors/error_keeper.h"
#include "ini_fixture.h"

namespace zu {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// In the Inner Blank entry the second = and the blanks before "kept" are skipped, but the blanks
// behind it stay. Line ends are mixed, and the last line has none.
constexpr std::string_view kSample =
    "stray=1\n"
    ";[Hidden]\n"
    "[First] ; remark\r\n"
    "  Inner Blank \t= \t= kept  \r\n"
    "# Commented=[x]\n"
    "no entry\n"
    "Server=[::1]\n"
    "Empty=\n"
    "Count=12abc\n"
    "Huge=4294967296\n"
    "  [Indented]\n"
    "Beyond=1\n"
    "[Second]\n"
    "Last=\xE9nd";

class ProfileRead : public test::IniFixture {
 protected:
  ProfileRead() { test::writeFile(file, kSample); }

  const std::u16string wideFile{file.begin(), file.end()};
};

TEST_F(ProfileRead, FindsEntriesByTheSyntaxOfTheFile) {
  // Names match in any case, but only whole, so Firs finds nothing. The indented header ends
  // First, which is why Beyond is not in it.
  const struct {
    const char *section, *key, *value;
  } cases[] = {
      {"FIRST", "inner blank", "kept  "}, {"First", "Server", "[::1]"},
      {"First", "Count", "12abc"},        {"First", "Empty", ""},
      {"Second", "Last", "\xE9nd"},       {"First", "Inner", "?"},
      {"First", "# Commented", "?"},      {"First", "no entry", "?"},
      {"First", "Beyond", "?"},           {"First", "Last", "?"},
      {"Hidden", nullptr, "?"},           {"Firs", "Count", "?"},
  };
  for (const auto& [section, key, value] : cases) EXPECT_EQ(get(section, key), value) << section;
}

TEST_F(ProfileRead, ListsNamesAndEndsACutListProperly) {
  // The indented header is not listed, although it ends First. The returned count takes in every
  // NUL, also the one that ends the list.
  EXPECT_EQ(get(nullptr, nullptr), "First\0Second\0\0"s);
  EXPECT_EQ(get("First", nullptr), "Inner Blank\0Server\0Empty\0Count\0Huge\0\0"s);

  std::string list(16, '*');
  // Given 15 bytes, the list is cut after S and still ends with two NULs; the star in the
  // sixteenth shows that nothing was written beyond.
  EXPECT_EQ(zuGetPrivateProfileSection("First", list.data(), 15, file.c_str()), 15U);
  EXPECT_EQ(list, "Inner Blank\0S\0\0*"s);
  EXPECT_EQ(zuGetPrivateProfileSection("None", list.data(), 15, file.c_str()), 0U);
  EXPECT_EQ(list[0], '\0');
}

TEST_F(ProfileRead, CutValueGivesTheSizeAndCutDefaultItsLength) {
  char value[4];
  // The five characters of [::1] do not fit into four bytes, so the result is 4, the size; the cut
  // default gives 3, the length left. A size of 0 leaves the buffer as it was, with "def".
  EXPECT_EQ(zuGetProfileString("First", "Server", "", value, sizeof value, "ODBC.INI"), 4U);
  EXPECT_STREQ(value, "[::");
  EXPECT_EQ(zuGetProfileString("First", "None", "default", value, sizeof value, "ODBC.INI"), 3U);
  EXPECT_EQ(zuGetProfileString("First", "Server", "", value, 0, "ODBC.INI"), 0U);
  EXPECT_STREQ(value, "def");

  test::writeFile(file, "[S]\nLong=" + std::string(3000, 'x'));
  EXPECT_EQ(get("S", "Long").size(), 2047U);
}

TEST_F(ProfileRead, NumberIsTheLeadingDigitsOrTheDefault) {
  EXPECT_EQ(zuGetProfileInt("First", "Count", 7, ".odbc.ini"), 12U);
  EXPECT_EQ(zuGetPrivateProfileIntW(u"First", u"Count", 7, wideFile.c_str()), 12U);
  EXPECT_EQ(GetPrivateProfileInt("First", "Count", 7, file.c_str()), 12U);
  // Huge is 2 to the power of 32, one more than the largest 32-bit number, so it gives the
  // default.
  for (const char* key : {"Server", "Empty", "Huge", "None"}) {
    EXPECT_EQ(zuGetPrivateProfileInt("First", key, 7, file.c_str()), 7U) << key;
  }
}

TEST_F(ProfileRead, WideFormsReadLatin1ValuesAndUtf8SectionNames) {
  const auto getWide = [&](const char16_t* section, const char16_t* key) {
    char16_t value[32];
    return std::u16string(
        value, zuGetPrivateProfileStringW(section, key, u"€", value, 32, wideFile.c_str()));
  };
  EXPECT_EQ(getWide(u"second", u"last"), u"énd");
  // The wide form takes an empty value for a missing one, where the narrow form gives the empty
  // value.
  EXPECT_EQ(getWide(u"First", u"Empty"), u"€");
  test::writeFile(file, "[\xC3\xA9]\n[b]\n");
  EXPECT_EQ(getWide(nullptr, nullptr), u"é\0b\0\0"s);
  // A lone \xE9 is not valid UTF-8, so the name is read as Latin-1 instead.
  test::writeFile(file, "[\xE9]\n");
  EXPECT_EQ(getWide(nullptr, nullptr), u"é\0\0"s);
}

TEST_F(ProfileRead, OpenFileIsSharedAndFollowsChanges) {
  ZuIniFileCache* cache = zuProfileInit("odbc.ini");
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(zuPrivateProfileInit(".ODBC.INI"), cache);
  // Gives back one of the two references; the other keeps cache usable below.
  zuPrivateProfileTerm(cache);
  // By its path, the file is read without the system's, and so has a cache of its own.
  ZuIniFileCache* byPath = zuPrivateProfileInit(file.c_str());
  EXPECT_NE(byPath, cache);
  EXPECT_EQ(zuPrivateProfileInit(file.c_str()), byPath);
  zuPrivateProfileTerm(byPath);

  char value[8];
  // Exact applies to the key alone: the section first still matches [First], but count does not
  // match Count.
  zuGetPrivateProfileString("first", "count", "?", value, sizeof value, cache, KeyCase::Exact);
  EXPECT_STREQ(value, "?");
  test::writeFile(file, "[First]\ncount=5\n");
  zuGetPrivateProfileString("first", "count", "?", value, sizeof value, cache, KeyCase::Exact);
  EXPECT_STREQ(value, "5");

  std::filesystem::remove(file);
  EXPECT_EQ(zuGetPrivateProfileInt("First", "count", 7, cache), 7U);
  ASSERT_TRUE(put("First", "count", "6"));
  EXPECT_EQ(zuGetPrivateProfileInt("First", "count", 7, cache), 6U);
}

TEST_F(ProfileRead, CallerCanWalkTheCachedText) {
  ZuIniFileCache cache;
  ASSERT_OK(cache.bosZuIniOpen(file.c_str(), OpenFlag::ReadOnly));
  const char *cursor, *end, *value, *valueEnd;
  ASSERT_OK(cache.getSection("[first]", &cursor, &end));
  EXPECT_THAT(std::string(cursor, end), testing::EndsWith("Huge=4294967296\n"));
  // Last stands in a later section. The failed search must leave cursor where it was, since the
  // next one starts from there.
  EXPECT_FAILS(cache.getEntry("Last", &cursor, &value, &valueEnd, KeyCase::Ignore));
  ASSERT_OK(cache.getEntry("server", &cursor, &value, &valueEnd, KeyCase::Ignore));
  EXPECT_EQ(std::string(cursor, value), "Server=");
  EXPECT_EQ(std::string(value, valueEnd), "[::1]");
}

TEST_F(ProfileRead, LogicalNameReadsTheSectionsThatTheUsersFileLacksFromTheSystems) {
  const auto read = [](const char* section, const char* key) {
    char value[64];
    return std::string(
        value, zuGetPrivateProfileString(section, key, "?", value, sizeof value, "odbc.ini"));
  };
  // Asked before the system's file exists, so the later answer of 2 shows that its arrival is
  // noticed.
  EXPECT_EQ(zuGetProfileInt("Shared", "Port", 7, ".odbc.ini"), 7U);
  const std::string systemText = "[first]\nServer=system\nOnly=1\n[Shared]\nPort=2\n[Second]\n";
  const std::string system = home.write("etc/odbc.ini", systemText);
  const struct {
    const char *section, *key;
    std::string value;
  } cases[] = {
      {"First", "Server", "[::1]"},  // a section of the user's hides the system's whole
      {"First", "Only", "?"},           {"SHARED", "Port", "2"},
      {"Second", "Last", "\xE9nd"},     {nullptr, nullptr, "First\0Second\0Shared\0\0"s},
      {"Shared", nullptr, "Port\0\0"s},
  };
  for (const auto& [section, key, value] : cases) EXPECT_EQ(read(section, key), value) << key;
  EXPECT_EQ(zuGetProfileInt("Shared", "Port", 7, ".odbc.ini"), 2U);
  EXPECT_EQ(zuGetPrivateProfileIntW(u"Shared", u"Port", 7, u"ODBC.INI"), 2U);
  EXPECT_EQ(GetPrivateProfileInt("Shared", "Port", 7, "odbc.ini"), 2U);
  EXPECT_EQ(get("Shared", "Port"), "?");

  // A write by logical name goes to the user's file, which gets a Shared section of its own; the
  // system's file stays as it was.
  ASSERT_TRUE(zuWritePrivateProfileString("Shared", "Port", "3", "odbc.ini"));
  EXPECT_EQ(get("Shared", "Port"), "3");
  EXPECT_EQ(test::readFile(system), systemText);
  EXPECT_THAT(errors.numbers(), IsEmpty());
}

TEST_F(ProfileRead, WithoutAUsersFileTheSystemsIsReadButNeverWritten) {
  std::filesystem::remove(file);
  const std::string system = home.write("etc/odbc.ini", "[S]\nK=1\n");
  home.write("etc/odbcinst.ini", "[ODBC]\nInstallDir=/opt/zu\n");
  EXPECT_EQ(zuGetProfileInt("S", "K", 7, "odbc.ini"), 1U);
  char value[16];
  EXPECT_EQ(zuGetProfileString("ODBC", "InstallDir", "", value, sizeof value, ".odbcinst.ini"), 7U);
  EXPECT_THAT(errors.numbers(), IsEmpty());

  // A write does not fall back to the system's file as a read does, but fails.
  EXPECT_FALSE(zuWriteProfileString("S", "K", "2", "odbc.ini"));
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "2", "odbc.ini"));
  EXPECT_THAT(errors.numbers(), ElementsAre(Message::FileNotFound, Message::FileNotFound));
  EXPECT_EQ(test::readFile(system), "[S]\nK=1\n");
}

TEST_F(ProfileRead, UselessFilesGiveTheDefaultAndNoError) {
  const std::string unreadable = home.write("unreadable", "");
  std::filesystem::permissions(unreadable, std::filesystem::perms::none);
  // Root can read the unreadable file, but it is empty and gives the default as well. /dev/zero
  // never ends, so reading it to its end would never return.
  const std::string files[] = {home / "missing",
                               unreadable,
                               home.write("empty", ""),
                               home.write("binary", "\0\xFF[\n[S\0]\n=\n["s),
                               home.path(),
                               "/dev/zero",
                               "ODBCINST.INI",
                               std::string(2000, 'n')};
  for (const std::string& name : files) {
    char value[8];
    EXPECT_EQ(zuGetPrivateProfileString("S", "K", "abc", value, sizeof value, name.c_str()), 3U);
    EXPECT_THAT(errors.numbers(), IsEmpty()) << name;
    EXPECT_EQ(zuGetProfileString("S", "K", "abc", value, sizeof value, name.c_str()), 3U);
    EXPECT_EQ(GetPrivateProfileString("S", "K", "abc", value, sizeof value, name.c_str()), 3U);
    // A warning may be left by now, so the check is for errors proper.
    EXPECT_FALSE(errors.list().isExistingError()) << name;
    errors.take();
  }
}

TEST_F(ProfileRead, MissingFileIsAWarningUnlessItIsOdbcinst) {
  for (const char* name : {".odbcinst.ini", driversFile.c_str()}) {
    EXPECT_EQ(zuGetProfileInt("S", "K", 7, name), 7U);
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 7, name), 7U);
  }
  EXPECT_THAT(errors.numbers(), IsEmpty());
  EXPECT_EQ(zuGetProfileInt("S", "K", 7, (home / "missing").c_str()), 7U);
  EXPECT_THAT(errors.numbers(), ElementsAre(Message::FileNotFound));

  test::writeFile(driversFile, "[S]\nK=8\n");
  EXPECT_EQ(zuGetProfileInt("S", "K", 7, driversFile.c_str()), 8U);
}

TEST_F(ProfileRead, MissingFileLeavesTheCallersOwnErrorAlone) {
  ScopedErrorList one(/*allowMany=*/false);
  addError(Message::NotANumber);
  EXPECT_EQ(zuGetPrivateProfileInt("S", "K", 7, (home / "missing").c_str()), 7U);
  EXPECT_EQ(zuGetProfileInt("S", "K", 7, (home / "missing").c_str()), 7U);
  EXPECT_EQ(one.list().errorCount(), 1U);
}

TEST_F(ProfileRead, IniObjectWorksOnlyWhileOpen) {
  ZuIni ini;
  int16_t number = 0;
  char text[16];
  ASSERT_OK(ini.open(file.c_str()));
  ASSERT_OK(ini.writeEntry("New", "Key", "42"));
  ASSERT_OK(ini.getEntry("New", "Key", &number, -1));
  EXPECT_EQ(number, 42);
  EXPECT_EQ(ini.getSectionWithValues("New", text, sizeof text, ""), 5U);
  ASSERT_OK(ini.deleteEntry("New", "Key"));
  ASSERT_OK(ini.getEntry("New", "Key", &number, -1));
  EXPECT_EQ(number, -1);
  EXPECT_FAILS(ini.writeEntry("New", "Key", "\n"));
  errors.take();

  ASSERT_OK(ini.close());
  // Once closed, the object still hands out the default but returns 0, and the write below gives a
  // good status; only the error list tells that the file was not open.
  EXPECT_EQ(ini.getEntryWithLen("First", "Count", text, sizeof text, "none"), 0U);
  EXPECT_STREQ(text, "none");
  EXPECT_OK(ini.writeEntry("New", "Key", "1"));
  EXPECT_THAT(errors.take(), ElementsAre(Message::IniFileNotOpen, Message::IniFileNotOpen));
}

TEST(ModuleName, GetsItsExtensionWhereThatFits) {
  // Seven units just hold "abc.so" and its NUL; "abcd.so" would need eight, so that name goes in
  // without the extension.
  char16_t name[7];
  zuGetModName("abc", name, std::size(name));
  EXPECT_EQ(std::u16string(name), u"abc.so");
  zuGetModName("abcd", name, std::size(name));
  EXPECT_EQ(std::u16string(name), u"abcd");
  zuGetModFileNameW("ab", std::size(name), name);
  EXPECT_EQ(std::u16string(name), u"ab.so");
}

TEST(MessageBox, PrintsTheCaptionOnlyWithAType) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(MessageBox(nullptr, "%n", "Title", 1), 2);
  guiMessageBox(nullptr, "b", "Title", 0);
  MessageBox(nullptr, "c", nullptr, 1);
  // %n comes out as it is, so the text is not used as a format. With type 0 or without a caption,
  // an empty line stands in the caption's place.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Title:\n%n\n\nb\n\nc\n");
}

}  // namespace
}  // namespace zu
