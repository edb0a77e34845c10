/*
 * Puts replaceFile() to work on real files and then asks the system what became of them: names,
 * links, modes, access lists and bytes. Tests run in the fixture's own folder, so a bare name such
 * as "file" leads there. A test first lays out the old state, makes the call, and compares the
 * rest; where messages matter, it takes them from errors_.
 */
#include "foundation/os/file_replacement.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>

#include "fixture.h"
#include "support/faults.h"

namespace zu {
namespace {

namespace fs = std::filesystem;
using Replacement = InFolder;

constexpr uid_t kNobody = 65534;

TEST_F(Replacement, KeepsModeOwnerAndLinkAndSparesAReader) {
  folder_.write("sub/file", "old content");
  fs::create_symlink("file", "sub/link");
  // Only a privileged user can give a file away. Otherwise chown fails and the expected owner is
  // the one running the test, so the check of st_uid holds in both cases.
  const uid_t owner = chown("sub/file", kNobody, kNobody) == 0 ? kNobody : geteuid();
  fs::permissions("sub/file", fs::perms{0640});
  // Opened before the replacement and read after it. It can still give all of "old content" only
  // if the new bytes did not go into the file that it has open.
  std::ifstream reader("sub/file");

  ASSERT_OK(replaceFile("sub/link", "new"));
  struct stat status {};
  ASSERT_EQ(lstat("sub/file", &status), 0);
  EXPECT_EQ(status.st_mode, S_IFREG | 0640u);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_TRUE(fs::is_symlink("sub/link"));
  EXPECT_EQ(readFile("sub/file"), "new");
  EXPECT_EQ(std::string(std::istreambuf_iterator(reader), {}), "old content");
}

TEST_F(Replacement, LetsInNobodyWhoWasKeptOutAndEverybodyWhoWasLetIn) {
  // The system's form of "user::rw- user:1:r-- group::--- mask::r-- other::---".
  const std::string list(
      "\2\0\0\0\1\0\6\0\0\0\0\0\2\0\4\0\1\0\0\0\4\0\0\0\0\0\0\0\x10\0\4\0\0\0\0\0\x20\0\0\0\0\0\0"
      "\0",
      44);
  constexpr const char* kOwn = "system.posix_acl_access";
  folder_.write("private", "old");
  folder_.write("shared", "old");
  // Only ENOTSUP skips. After another failure the test goes on and fails at the size check below.
  if (setxattr("shared", kOwn, list.data(), list.size(), 0) != 0 && errno == ENOTSUP) {
    GTEST_SKIP() << "this file system has no access lists";
  }
  ASSERT_OK(replaceFile("shared", "new"));
  // A size of 0 makes getxattr report the value's length without copying it.
  EXPECT_EQ(getxattr("shared", kOwn, nullptr, 0), std::ssize(list));

  // New files inherit a folder's default list. "private" was written before there was one, so a
  // list on it afterwards would let in a user who had been kept out.
  ASSERT_EQ(setxattr(".", "system.posix_acl_default", list.data(), list.size(), 0), 0);
  ASSERT_OK(replaceFile("private", "new"));
  EXPECT_EQ(getxattr("private", kOwn, nullptr, 0), -1);
}

TEST_F(Replacement, CreatesWhatADanglingLinkLeadsTo) {
  fs::create_symlink(folder_ / "file", "link");
  ASSERT_OK(replaceFile("link", "new"));
  EXPECT_EQ(readFile("file"), "new");
  // A link to itself never leads to a name that could be created.
  fs::create_symlink("loop", "loop");
  EXPECT_FAILS(replaceFile("loop", "new"));
}

TEST_F(Replacement, FailedWriteLeavesTheOldFileAndNoDraft) {
  folder_.write("file", "old");
  const FullDisk disk(2);
  EXPECT_FAILS(replaceFile("file", "new content"));
  EXPECT_FAILS(replaceFile("other", "new content"));
  EXPECT_EQ(readFile("file"), "old");
  EXPECT_THAT(folder_.list(), ElementsAre("file"));
}

TEST_F(Replacement, FileWithTwoNamesIsOverwritten) {
  folder_.write("file", "old content");
  fs::create_hard_link("file", "twin");
  // Renaming a new file over "file" would leave "twin" with the old content, so the bytes must go
  // into the file that both names share.
  ASSERT_OK(replaceFile("file", "new"));
  EXPECT_EQ(readFile("twin"), "new");
  EXPECT_THAT(folder_.list(), ElementsAre("file", "twin"));
}

TEST_F(Replacement, PermissionOfTheFileDecidesAndNotThatOfItsFolder) {
  folder_.write("open/protected", "old");
  folder_.write("closed/writable", "old");
  // The folder itself is opened to everybody because the calls below may run as another user, who
  // has to get through it.
  for (const auto& [name, mode] : {std::pair{".", 0755},
                                   {"open", 0777},
                                   {"open/protected", 0444},
                                   {"closed", 0555},
                                   {"closed/writable", 0666}}) {
    fs::permissions(name, static_cast<fs::perms>(mode));
  }
  // Nothing can be created in "closed", so temporary files are sent to a folder that everybody may
  // write to.
  const ScopedVariable drafts("ZU_TMPDIR", "open");
  // Root is not held back by permission bits. Only the effective user changes, so that seteuid(0)
  // can bring root back before the permissions of "closed" are changed again.
  const bool wasRoot = geteuid() == 0 && seteuid(kNobody) == 0;
  EXPECT_FAILS(replaceFile("open/protected", "new"));
  EXPECT_OK(replaceFile("closed/writable", "new"));
  ASSERT_TRUE(!wasRoot || seteuid(0) == 0);
  // Without write permission on "closed", its owner could not remove what is in it.
  fs::permissions("closed", fs::perms::owner_all);

  EXPECT_THAT(errors_.take(), ElementsAre(Message::AccessDenied));
  EXPECT_EQ(readFile("open/protected") + readFile("closed/writable"), "oldnew");
}

}  // namespace
}  // namespace zu
