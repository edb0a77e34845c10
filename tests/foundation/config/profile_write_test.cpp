#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "foundation/config/windows_calls.h"
#include "ini_fixture.h"
#include "support/faults.h"

namespace zu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;

class ProfileWrite : public test::IniFixture {
 protected:
  static constexpr int kKeys = 25;

  static std::string keyOf(char writer, int number) { return writer + std::to_string(number); }

  bool writeKeys(char writer) const {
    for (int i = 0; i < kKeys; ++i) {
      if (!put("S", keyOf(writer, i).c_str(), "1")) return false;
    }
    return true;
  }

  void expectKeys(char writer) const {
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(get("S", keyOf(writer, i).c_str()), "1") << i;
  }

  // The section at the end is the one that a reader of half a file would miss.
  void expectConcurrentProcessesToLoseNothing() const {
    test::writeFile(file, "[S]\n;" + std::string(20000, '-') + "\n[End]\nMark=1\n");
    for (const char writer : {'a', 'b'}) {
      if (fork() == 0) _exit(writeKeys(writer) ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int misses = 0;
    for (int running = 2, status = 0; running > 0;) {
      misses += get("End", "Mark") != "1";
      std::this_thread::sleep_for(100us);
      if (waitpid(-1, &status, WNOHANG) == 0) continue;
      EXPECT_EQ(status, 0);
      --running;
    }
    EXPECT_EQ(misses, 0);
    expectKeys('a');
    expectKeys('b');
  }
};

TEST_F(ProfileWrite, PlacesItsLineAndKeepsAllOthers) {
  const struct {
    std::string before;
    const char *section, *key, *value;
    std::string after;
  } cases[] = {
      {"", "S", "A", "1", "[S]\nA=1\n"},
      {"[T]\nx=1\n", "S", "A", "1", "[T]\nx=1\n\n[S]\nA=1\n"},
      {"[T]\nx=1", "S", "A", "1", "[T]\nx=1\n\n[S]\nA=1\n"},
      {"[T]\n\n", "S", "A", "1", "[T]\n\n[S]\nA=1\n"},
      {";", "S", "A", "1", ";\n[S]\nA=1\n"},
      {"[S]", "S", "A", "1", "[S]\nA=1\n"},
      {"[S] ;c\nB=2\n\n\n[T]\n", "S", "A", "1", "[S] ;c\nB=2\nA=1\n\n\n[T]\n"},
      {"[S]\n a = 1\n;c\nB=2\n\n[T]\n", "s", "A", "1", "[S]\n;c\nB=2\nA=1\n\n[T]\n"},
      {"[S]\r\nA=1\r\nB=2\r\n\r\n[T]\r\n", "S", "A", "3", "[S]\r\nB=2\r\nA=3\n\r\n[T]\r\n"},
      {"[S]\nA=1\nA=2\nB=2", "S", "A", "3", "[S]\nB=2\nA=3\n"},
      {"[S]\nHost=[::1]\nA=1\n", "S", "A", "22", "[S]\nHost=[::1]\nA=22\n"},
      {"[S]\nA=1\n\0\n[T]\n"s, "T", "B", "", "[S]\nA=1\n\0\n\n[T]\nB=\n"s},
      {"[ODBC]\nB=2\n", "ODBC", "A", "1", "[ODBC]\nA=1\nB=2\n"},
      {"[ODBC]\nB=2\nA=1\nC=3\n", "ODBC", "A", "11", "[ODBC]\nB=2\nA=11\nC=3\n"},
      {"[ODBC Data Sources]\nB=2", "ODBC Data Sources", "A", "1",
       "[ODBC Data Sources]\nA=1\nB=2\n"},
      {"[S]\nA=1\nB=2\n", "S", "A", nullptr, "[S]\nB=2\n"},
      {"[R]\n[S]\nA=[x]\n\n[T]\n", "S", nullptr, nullptr, "[R]\n[T]\n"},
      {"[S]\nA=1\n", "S", "B", nullptr, "[S]\nA=1\n"},
      {"[S]\nA=1\n", "T", nullptr, nullptr, "[S]\nA=1\n"},
  };
  for (const auto& [before, section, key, value, after] : cases) {
    test::writeFile(file, before);
    EXPECT_TRUE(put(section, key, value)) << before;
    EXPECT_EQ(test::readFile(file), after) << before;
  }
}

TEST_F(ProfileWrite, ChangesTheSizeWhenTheTimeMayNotChange) {
  test::writeFile(file, "[S]\nA=1\n");
  const auto rewriteAt = [&](std::chrono::hours offset, const char* value) {
    fs::last_write_time(file, fs::file_time_type::clock::now() + offset);
    EXPECT_TRUE(put("S", "A", value));
    return test::readFile(file);
  };
  EXPECT_EQ(rewriteAt(-1h, "2"), "[S]\nA=2\n");
  EXPECT_EQ(rewriteAt(1h, "3"), "[S]\nA=3\n\n");
  EXPECT_EQ(rewriteAt(1h, "4"), "[S]\nA=4\n");
}

TEST_F(ProfileWrite, EveryFormCreatesTheFileAndWrites) {
  const std::u16string wideFile(file.begin(), file.end());
  EXPECT_TRUE(WritePrivateProfileString("S", "A", "1", file.c_str()));
  EXPECT_TRUE(zuWriteProfileString("S", "B", "2", "ODBC.INI"));
  EXPECT_TRUE(zuWritePrivateProfileStringW(u"S", u"C", u"é", wideFile.c_str()));
  EXPECT_TRUE(zuWritePrivateProfileStringW(u"S", u"A", nullptr, wideFile.c_str()));
  EXPECT_FALSE(zuWritePrivateProfileStringW(u"S", u"B", u"€", wideFile.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("S", "A", "1", (home / "no/such").c_str()));
  EXPECT_THAT(errors.take(), ElementsAre(Message::ConversionFailed, Message::FileNotFound));
  EXPECT_EQ(test::readFile(file), "[S]\nB=2\nC=\xE9\n");
}

TEST_F(ProfileWrite, RefusesWhatWouldBeReadBackAsSomethingElse) {
  const char* cases[][3] = {{"S", "A", "1\nDriver=evil"},
                            {"S", "A\r", "1"},
                            {"S\n", "A", "1"},
                            {"S]x", "A", "1"},
                            {"S", "A=B", "1"},
                            {"S", " [T]", "1"},
                            {"S", ";A", "1"},
                            {"S", "#A", nullptr},
                            {"S", "A ", "1"},
                            {"S", "\tA", "1"},
                            {nullptr, "A", "1"}};
  for (const auto& [section, key, value] : cases) {
    EXPECT_FALSE(put(section, key, value)) << key;
    EXPECT_THAT(errors.take(), ElementsAre(Message::UnwritableSetting));
  }
  EXPECT_EQ(test::readFile(file), "");
}

TEST_F(ProfileWrite, KeepsTheModeAndTheLinkThatLeadsToTheFile) {
  const std::string target = home.write("real/odbc.ini", "[S]\n");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(target, mode);
  fs::create_symlink("real/odbc.ini", file);
  ASSERT_TRUE(put("S", "A", "1"));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(test::readFile(target), "[S]\nA=1\n");
  EXPECT_EQ(fs::status(target).permissions(), mode);
}

TEST_F(ProfileWrite, FullDiskLeavesTheOldContent) {
  test::writeFile(file, "[S]\nA=1\n");
  {
    const test::FullDisk disk(5);
    EXPECT_FALSE(put("S", "B", "2"));
  }
  EXPECT_TRUE(errors.list().isExistingError());
  EXPECT_EQ(test::readFile(file), "[S]\nA=1\n");
  EXPECT_THAT(home.list(), ElementsAre("sources.ini"));
}

TEST_F(ProfileWrite, LackOfMemoryLeavesTheOldContentOrTheNew) {
  test::forEachFailingAllocation([&] {
    test::writeFile(file, "[S]\nA=1\n");
    rpxPerTaskTerm();
    const bool written = zuWriteProfileString("S", "B", "2", "ODBC.INI");
    EXPECT_EQ(test::readFile(file), written ? "[S]\nA=1\nB=2\n" : "[S]\nA=1\n");
    return successIf(written && get("S", "B") == "2");
  });
}

TEST_F(ProfileWrite, TwoProcessesKeepEachOthersKeys) { expectConcurrentProcessesToLoseNothing(); }

TEST_F(ProfileWrite, TwoProcessesKeepEachOthersKeysInAFileThatMustBeOverwritten) {
  test::writeFile(file, "");
  fs::create_hard_link(file, home / "second name");
  expectConcurrentProcessesToLoseNothing();
}

TEST_F(ProfileWrite, ThreadsReadWhileOthersWrite) {
  test::writeFile(file, "[S]\n[End]\nMark=1\n");
  std::atomic<int> misses = 0;
  {
    const auto read = [&](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        misses += zuGetProfileInt("End", "Mark", 0, file.c_str()) != 1;
        std::this_thread::sleep_for(20us);
      }
    };
    const std::jthread readers[] = {std::jthread(read), std::jthread(read)};
    const std::jthread writer([&] { writeKeys('a'); });
    writeKeys('b');
  }
  EXPECT_EQ(misses, 0);
  expectKeys('a');
  expectKeys('b');
}

}  // namespace
}  // namespace zu
