/*
 * Loads message texts from a catalogue below the install directory and checks which directory,
 * locale and file are chosen. The directory has to be set before a load; loads are counted, and
 * the catalogue stays open until the last user frees it. A text that cannot be found is replaced
 * by its number, so "30190" in place of "Out Of Memory" tells the tests that no catalogue was
 * read. Directory and catalogue belong to the whole process, which is why the fixture sets and
 * clears them around each test.
 */
#include "foundation/os/catalogue.h"

#include <atomic>
#include <deque>
#include <thread>

#include "fixture.h"
#include "foundation/core/module_name.h"

namespace zu {
namespace {

constexpr int kOutOfMemory = toNumber(Message::OutOfMemory);

// A size of 0 sets no limit and yields the whole text, so the buffer must be large enough for
// whatever is asked for without a size.
std::string textOf(int id, uint32_t size = 0) {
  char text[256];
  return {text, static_cast<size_t>(LoadString(nullptr, id, text, size))};
}

std::u16string wideTextOf(int id, uint32_t size) {
  // The filling of x makes sure that the zero checked below was written by the call. A size of 1
  // leaves room for that zero alone.
  std::u16string text(size, u'x');
  const int length = LoadStringW(nullptr, id, text.data(), size);
  EXPECT_EQ(text[length], 0);
  return text.substr(0, length);
}

class MessageCatalogue : public testing::Test {
 protected:
  MessageCatalogue() { EXPECT_OK(bosSetInstallDir(ZU_BUILD_DIR)); }
  ~MessageCatalogue() override {
    EXPECT_OK(bosFreeResourceDLL(nullptr, nullptr));
    // An empty directory is refused, and a refusal also drops the directory set before, so the
    // next test does not inherit it.
    EXPECT_FAILS(bosSetInstallDir(""));
  }

  ZuStatus load() { return bosLoadResourceDLL(BASEHINST, 0, nullptr, &users_); }
  ZuStatus unload() { return bosFreeResourceDLL(nullptr, &users_); }

  // Number of open loads, kept by the functions it is passed to; a failed load must leave it at 0.
  uint32_t users_ = 0;
};

TEST_F(MessageCatalogue, StaysOpenUntilItsLastUserFreesIt) {
  EXPECT_EQ(textOf(kOutOfMemory), "30190");
  ASSERT_OK(load());
  ASSERT_OK(load());
  ASSERT_OK(unload());
  EXPECT_EQ(textOf(kOutOfMemory), "Out Of Memory");
  // The size includes the terminating zero, so 4 leaves room for three characters.
  EXPECT_EQ(textOf(kOutOfMemory, 4), "Out");
  EXPECT_EQ(wideTextOf(kOutOfMemory, 4), u"Out");
  EXPECT_EQ(wideTextOf(kOutOfMemory, 1), u"");
  EXPECT_EQ(wideTextOf(65000, 20), u"65000");
  ASSERT_OK(unload());
  EXPECT_EQ(textOf(kOutOfMemory), "30190");
}

TEST_F(MessageCatalogue, LoadFailsOnlyWithoutAnInstallDirectory) {
  // Without its trailing slash "/" is empty and therefore refused. The directory set by the
  // fixture is gone with it, which makes the load fail.
  EXPECT_FAILS(bosSetInstallDir("/"));
  EXPECT_FAILS(load());
  EXPECT_EQ(users_, 0u);
  EXPECT_OK(bosSetInstallDir("/no/such/product/ "));
  EXPECT_STREQ(InstallDirLocation, "/no/such/product");
  // A directory without a catalogue is no error: the load counts, and texts fall back to their
  // numbers.
  EXPECT_OK(load());
  EXPECT_EQ(textOf(kOutOfMemory), "30190");
}

TEST_F(MessageCatalogue, InstallDirectoryComesFromTheEnvironmentOrTheIniFiles) {
  const TempDirectory folder;
  const ScopedVariable unset("NK_INSTALLDIR", {});
  const ScopedVariable none("ODBCINI", folder.write("none", ""));
  const ScopedVariable noDrivers("ODBCINST", folder / "missing");
  const ScopedVariable noSystem("ODBCSYSINI", folder / "missing");
  EXPECT_FAILS(bosSetInstallDir(nullptr));
  // Each InstallDir is named after the variable that leads to it, so the resulting path tells
  // which source was used.
  folder.write("etc/odbcinst.ini", "[ODBC]\nInstallDir=/ODBCSYSINI\n");
  const std::pair<const char*, std::string> sources[] = {
      {"ODBCSYSINI", folder / "etc"},
      {"ODBCINST", folder.write("odbcinst", "[ODBC]\nInstallDir=/ODBCINST/\n")},
      {"ODBCINI", folder.write("odbc", "[ODBC]\nInstallDir=/ODBCINI\n")},
      {"NK_INSTALLDIR", "/NK_INSTALLDIR"}};
  // The variables stay set while the loop goes on, so the sources run from weakest to strongest
  // and each new one has to win over those before it.
  std::deque<ScopedVariable> variables;
  for (const auto& [name, value] : sources) {
    variables.emplace_back(name, value);
    EXPECT_OK(bosSetInstallDir(nullptr));
    EXPECT_EQ(InstallDirLocation, std::string("/") + name);
  }
}

TEST_F(MessageCatalogue, LocaleComesFromTheEnvironmentAndFallsBackToEnglish) {
  const TempDirectory folder;
  // Both locales get the same content under different file names, so whether a name opens shows
  // which locale was searched.
  const std::string built =
      readFile(ZU_BUILD_DIR "/locale/en_US/LC_MESSAGES/" + std::string(BASEHINST) + ".mo");
  folder.write("locale/de_DE/LC_MESSAGES/german.mo", built);
  folder.write("locale/en_US/LC_MESSAGES/english.mo", built);
  ASSERT_OK(bosSetInstallDir(folder.path().c_str()));

  // "C" counts as not set and passes the choice on to LANG. Any other LC_MESSAGES is final: fr_FR
  // has no folder here, and the search goes on to English without trying the de_DE in LANG.
  const struct {
    std::optional<std::string> messages, language;
    bool german;
  } cases[] = {{{}, "de_DE", true},
               {"C", "de_DE", true},
               {"de_DE", "fr_FR", true},
               {"fr_FR", "de_DE", false},
               {"C", "C", false}};
  for (const auto& [messages, language, german] : cases) {
    const ScopedVariable variables[] = {{"LC_MESSAGES", messages}, {"LANG", language}};
    std::vector<bool> opened;
    for (const nl_catd catalogue :
         {OpenStrings("german", nullptr), OpenStrings("", "english.mo")}) {
      // The english file exists only under en_US, so it must open in all cases, even when the
      // locale is German.
      char text[32];
      LoadStringFromOpenFile(catalogue, kOutOfMemory, text, sizeof text);
      EXPECT_STREQ(text, isOpenCatalogue(catalogue) ? "Out Of Memory" : "30190");
      opened.push_back(isOpenCatalogue(catalogue));
      CloseStrings(catalogue);
    }
    EXPECT_THAT(opened, ElementsAre(german, true));
  }
}

TEST_F(MessageCatalogue, MayBeClosedWhileAnotherThreadReadsIt) {
  std::atomic<bool> done = false;
  // Either text is right, depending on whether the catalogue is open at that moment; a mixed or
  // broken one is not.
  std::thread reader([&] {
    while (!done) ASSERT_THAT(textOf(kOutOfMemory), testing::AnyOf("30190", "Out Of Memory"));
  });
  for (int round = 0; round < 200; ++round) {
    EXPECT_OK(load());
    EXPECT_OK(unload());
  }
  done = true;
  reader.join();
}

}  // namespace
}  // namespace zu
