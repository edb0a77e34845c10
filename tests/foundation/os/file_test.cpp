/*
 * Drives the file functions through both the bosFile calls and FileDescriptor, with narrow and
 * wide names, and checks results against the system's own view: descriptors, modes, folder
 * listings and bytes. Each test has a fresh current folder and collects posted errors in errors_.
 * Scoped objects change the environment or inject faults for part of a test, so their place among
 * the statements decides which calls they affect. Where messages are compared as a list, earlier
 * ones have to be taken first.
 */
#include "foundation/os/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "fixture.h"
#include "foundation/os/debug.h"
#include "foundation/os/file_system.h"
#include "foundation/os/system_error.h"
#include "foundation/os/temporary_file.h"
#include "support/faults.h"

namespace zu {
namespace {

using Files = InFolder;
using enum OpenFlag;

// Gives the path that a logical name leads to, or "failure". The name goes in and the path comes
// out through the same buffer, hence the resize to kPathSize; c_str() then drops the zeros behind
// the path. ResolveOnly opens nothing, so the descriptor has to be kNoFile even on success. Errors
// stay in errors_ for the caller to take.
std::string resolved(const std::string& logicalName, OpenFlag mode = ReadOnly) {
  std::string name = logicalName;
  name.resize(kPathSize);
  int file = -1;
  const ZuStatus status = bosFileOpen(name.data(), mode | LogicalName | ResolveOnly, &file);
  EXPECT_EQ(file, kNoFile);
  return failed(status) ? "failure" : name.c_str();
}

TEST_F(Files, MissingFileIsNamedInASentence) {
  // The name holds printf conversions, which have to come out as plain text and not be taken for a
  // format.
  EXPECT_FAILS(FileDescriptor().open("100%s%n.txt"));
  EXPECT_EQ(errors_.lastText(), "The file \"100%s%n.txt\" was not found.");
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileNotFound));
}

TEST_F(Files, SystemErrorsHaveTheirMessages) {
  for (const auto& [code, number] : {std::pair{EPERM, 1519},
                                     {ENOENT, 1509},
                                     {EIO, 30041},
                                     {EBADF, 1507},
                                     {EAGAIN, 1512},
                                     {ENOMEM, 1503},
                                     {EACCES, 1508},
                                     {EEXIST, 1520},
                                     {EMFILE, 30045},
                                     {ENOSPC, 1506},
                                     {EROFS, 30049},
                                     {EDEADLK, 1521},
                                     {ENOLCK, 1514}}) {
    bosMapError(code, u"name");
    // The name given has no percent sign, so one in the text would be a placeholder that was not
    // filled.
    EXPECT_THAT(errors_.lastText(), testing::Not(HasSubstr("%")));
    EXPECT_THAT(errors_.take(), ElementsAre(static_cast<Message>(number)));
  }
  // EISDIR is not among the codes above and gets the general message with its number, the system's
  // text and the name, if there is one. EIO, which has a message of its own with a name, falls
  // back to its bare number without one.
  bosMapError(EISDIR, "%d%n");
  EXPECT_EQ(errors_.lastText(), "System error 21. Is a directory: \"%d%n\".");
  bosMapError(EISDIR);
  EXPECT_EQ(errors_.lastText(), "System error 21.Is a directory");
  bosMapError(EIO);
  EXPECT_EQ(errors_.lastText(), "System error 5.");
}

TEST_F(Files, FlagsChooseHowAFileIsOpened) {
  // The second column is what "old" becomes when "X" is written after opening: at the start it
  // gives "Xld", with Append "oldX", and with Truncate after Create "X". The third tells whether
  // the open succeeds while there is no file.
  const struct {
    OpenFlag flags;
    const char* afterWriting;  // null: the open or the write fails
    bool creates;
  } cases[] = {
      {ReadOnly, nullptr, false},
      {ReadWrite, "Xld", false},
      {ReadWrite | Append, "oldX", false},
      {ReadWrite | Truncate, "Xld", false},
      {ReadWrite | CreateIfMissing, "Xld", true},
      {Create, "Xld", true},
      {Create | Truncate, "X", true},
      {Create | Exclusive, nullptr, true},
  };
  // Each case opens twice, first with no file and then on "old". Create with Exclusive therefore
  // succeeds the first time and fails the second, which is why it has true beside null. The
  // deletion at the end gives the next case a missing file again.
  for (const auto& [flags, afterWriting, creates] : cases) {
    SCOPED_TRACE(toNumber(flags));
    FileDescriptor file;
    EXPECT_EQ(succeeded(file.open("file", flags)), creates);
    folder_.write("file", "old");
    // ReadOnly passes the open and fails at the write, so both have to be part of the result.
    const bool written = succeeded(file.open("file", flags)) &&
                         succeeded(bosFileWrite(file.get(), kCurrentPosition, "X", 1));
    EXPECT_EQ(written, afterWriting != nullptr);
    EXPECT_EQ(readFile("file"), afterWriting ? afterWriting : "old");
    ASSERT_OK(bosFileDelete("file"));
  }
}

// Without $ODBCINI and $ODBC_INI the user's data sources are in the home of the password entry,
// which odbcinst_peer_test.cpp sets against the driver manager's.
TEST_F(Files, LogicalNamesFollowTheEnvironment) {
  const ScopedVariable home("HOME", folder_.path());
  const ScopedVariable unset[] = {{"ODBC_INI", {}}, {"ODBCINST", {}}, {"ODBCINSTINI", {}}};
  const ScopedVariable system("ODBCSYSINI", folder_ / "etc");
  const ScopedVariable users("ODBCINI", folder_ / "missing");
  const std::string other = folder_.write("other", "");

  // $ODBCINI names a missing file and etc/odbc.ini is not there yet, so no candidate is left.
  EXPECT_EQ(resolved(".odbc.ini"), "failure");
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileNotFound));
  const std::string systems = folder_.write("etc/odbc.ini", "");
  folder_.write(".odbc.ini", "");  // $HOME does not say where the user's file is
  EXPECT_EQ(resolved(".odbc.ini"), systems);
  EXPECT_EQ(resolved("odbcinst.ini"), "failure");
  // The system's file, found for reading just above, does not serve a writer: these modes fail
  // rather than lead to it, and Create does not settle for the missing file either.
  for (const OpenFlag writing : {CreateIfMissing, ReadWrite, Create}) {
    EXPECT_EQ(resolved("ODBC.INI", writing), "failure");
  }
  errors_.take();
  {
    // With $ODBCINI out of the way $ODBC_INI decides. The mixed case shows that the name is
    // compared without regard to case.
    const ScopedVariable first("ODBCINI", {});
    const ScopedVariable second("ODBC_INI", other);
    EXPECT_EQ(resolved("oDbC.iNi"), other);
  }
  EXPECT_EQ(resolved(".odbc.ini", ReadWrite), "failure");
  errors_.take();

  // The system's drivers come before the user's, which are in $HOME.
  const std::string usersDrivers = folder_.write(".odbcinst.ini", "");
  EXPECT_EQ(resolved("ODBCINST.INI"), usersDrivers);
  EXPECT_EQ(resolved("ODBCINST.INI", ReadWrite), "failure");
  errors_.take();
  const std::string drivers = folder_.write("etc/odbcinst.ini", "");
  EXPECT_EQ(resolved("ODBCINST.INI"), drivers);
  {
    // A bare name is looked for in the folder of $ODBCSYSINI. While etc/other.ini is missing, the
    // user's file is next, and not etc/odbcinst.ini, although that exists by now.
    const ScopedVariable named("ODBCINSTINI", "other.ini");
    EXPECT_EQ(resolved("odbcinst.ini"), usersDrivers);
    const std::string namedFile = folder_.write("etc/other.ini", "");
    EXPECT_EQ(resolved(".odbcinst.ini"), namedFile);
  }
  {
    // A value that is a path is used as it stands, not looked up under etc.
    const ScopedVariable named("ODBCINSTINI", other);
    EXPECT_EQ(resolved("ODBCINST.INI"), other);
  }
  // $ODBCINST goes before the system's file, which still exists.
  const ScopedVariable installer("ODBCINST", other);
  EXPECT_EQ(resolved("ODBCINST.INI"), other);

  // The value of $ZULIB_INI is returned though nothing exists there, but a .zulib.ini in $HOME
  // comes first once it has been written.
  const ScopedVariable library("ZULIB_INI", "/not/yet");
  EXPECT_EQ(resolved(".zulib.ini"), "/not/yet");
  const std::string preferred = folder_.write(".zulib.ini", "");
  EXPECT_EQ(resolved(".zulib.ini"), preferred);
  // Unlike the ODBC names, this one is known only in lower case; otherwise it comes back
  // unchanged.
  EXPECT_EQ(resolved(".ZULIB.INI"), ".ZULIB.INI");
}

TEST_F(Files, OpenCanLookAtHomeAndAlongThePath) {
  folder_.write("bin/tool", "");
  const ScopedVariable home("HOME", folder_ / "bin/");
  // The search has to get past a missing folder and an empty entry before it reaches bin.
  const ScopedVariable path("PATH", "/nowhere::" + folder_ / "bin");
  EXPECT_OK(FileDescriptor().open("tool", InHome));
  EXPECT_OK(FileDescriptor().open("tool", SearchPath));
  EXPECT_FAILS(FileDescriptor().open("no tool", SearchPath));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileNotFound));
}

TEST_F(Files, RefusedLockFailsTheOpenAndLeaksNothing) {
  folder_.write("file", "");
  Rival rival("file");
  FileDescriptor file;
  // Create takes a lock that covers byte 1, and closing the file gives it up, so the rival can
  // have that byte below.
  ASSERT_OK(file.open("file", Create));
  EXPECT_FALSE(rival.couldLock(1));
  ASSERT_OK(file.close());

  ASSERT_TRUE(rival.lock(1));
  // Counted while file is closed and the rival open, as it is again after the refused opens. A
  // higher number would mean that a refused open kept its descriptor.
  const size_t descriptors = openDescriptorCount();
  EXPECT_FAILS(file.open("file", ReadLock));
  EXPECT_FAILS(file.open("file", ReadWrite | WriteLock));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileLocked, Message::FileLocked));
  EXPECT_EQ(openDescriptorCount(), descriptors);
  // The rival still holds its lock. These combinations do not insist on theirs: WriteLock without
  // ReadWrite, ReadLock called off by NoReadLock, and Create.
  for (const OpenFlag flags : {WriteLock, ReadLock | NoReadLock, Create}) {
    EXPECT_OK(file.open("file", flags));
  }
}

TEST_F(Files, OpenSucceedsWithStandardInputClosed) {
  // Keeps standard input under another number so that it can be put back. Closing it makes 0 the
  // lowest free descriptor, which the system would hand to the next file opened.
  const FileDescriptor input(dup(STDIN_FILENO));
  close(STDIN_FILENO);
  FileDescriptor file;
  EXPECT_OK(file.open("file", Create));
  // Has to be asked before dup2 fills the number again: the open may not leave anything at 0.
  EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFD), -1);
  dup2(input.get(), STDIN_FILENO);
  EXPECT_GT(file.get(), STDERR_FILENO);
  // A plain duplicate of a descriptor loses its close-on-exec flag, so moving the file to a higher
  // number has to keep it or set it again.
  EXPECT_EQ(fcntl(file.get(), F_GETFD), FD_CLOEXEC);
}

TEST_F(Files, TemporaryNamesArePrivateAndNew) {
  const ScopedVariable directory("ZU_TMPDIR", folder_.path());
  for (const OpenFlag flags : {Temporary, TemporaryAlias}) {
    char name[kPathSize];
    int file = kNoFile;
    ASSERT_OK(bosFileOpen(name, flags, &file));
    EXPECT_THAT(name, testing::MatchesRegex(folder_ / "zu[0-9A-Za-z]{10}"));
    EXPECT_EQ(std::filesystem::status(name).permissions(), std::filesystem::perms{0600});
    EXPECT_EQ(fcntl(file, F_GETFD), FD_CLOEXEC);
    EXPECT_OK(bosFileClose(file));
  }
  // Closing does not delete these files, and two entries show that the names differed.
  EXPECT_EQ(folder_.list().size(), 2u);
}

TEST_F(Files, OffsetsReachBeyondFourGigabytes) {
  // Beyond 2^32, so an offset cut to 32 bits would land elsewhere. "ab" takes kFar and kFar + 1,
  // and the wide letter becomes two bytes of UTF-8 behind it. The file thus ends at kFar + 4, and
  // one back from the end is kFar + 3.
  constexpr int64_t kFar = 5'000'000'000;
  FileDescriptor file;
  ASSERT_OK(file.open("file", Create));
  ASSERT_OK(bosFileWrite(file.get(), kFar, "ab", 2));
  // For wide text a count of 0 means up to the terminator. Empty wide text is refused below, while
  // zero plain bytes are accepted.
  ASSERT_OK(bosFileWrite(file.get(), kCurrentPosition, u"\u00e9", 0, true));
  ASSERT_OK(bosFileWrite(file.get(), kCurrentPosition, "", 0));
  EXPECT_FAILS(bosFileWrite(file.get(), kCurrentPosition, u"", 0, true));
  EXPECT_EQ(bosFileSeek(file.get(), -1, SeekOrigin::End), kFar + 3);

  char bytes[8];
  size_t count = 0;
  // Eight bytes are asked for and three are left. A short read at the end succeeds, and count
  // tells how much came.
  ASSERT_OK(bosFileRead(file.get(), kFar + 1, bytes, sizeof bytes, &count));
  EXPECT_EQ(std::string_view(bytes, count), "b\xC3\xA9");
  int64_t size = 0;
  ASSERT_OK(bosFileSize(u"file", &size));
  EXPECT_EQ(size, kFar + 4);

  uint32_t date = 0;
  uint32_t shortSize = 0;
  // The size that comes with the date has 32 bits, so the file is first cut to a length that fits.
  ASSERT_OK(bosFileTruncate(file.get(), 7));
  ASSERT_OK(bosFileDateSize(u"file", &date, &shortSize));
  EXPECT_EQ(shortSize, 7u);
  EXPECT_NEAR(date, time(nullptr), 60);
}

TEST_F(Files, FailedTransfersSayWhy) {
  FileDescriptor file;
  ASSERT_OK(file.open("file", Create));
  const FullDisk disk(2);
  EXPECT_FAILS(bosFileWrite(file.get(), 0, "abc", 3));
  EXPECT_EQ(errors_.lastText(), "System error 616.");
  // The same write again, since the fault gives another message the second time: DiskFull instead
  // of system error 616.
  EXPECT_FAILS(bosFileWrite(file.get(), 0, "abc", 3));
  size_t count = 9;
  // count is both the buffer and the result, so its 9 shows that a failed read touches neither.
  EXPECT_FAILS(bosFileRead(kNoFile, kCurrentPosition, &count, 1, &count));
  EXPECT_EQ(count, 9u);
  EXPECT_THAT(errors_.take(),
              ElementsAre(Message::SystemError, Message::DiskFull, Message::BadFileDescriptor));
}

TEST_F(Files, NameIsNeverCutOrSubstituted) {
  std::string longest;
  while (longest.size() < kPathSize - 2) longest += "./";
  // With a kPathSize of 4096, say, the loop stops at 4094 characters and this makes 4095, which
  // leaves room for the terminator. Each "./" stays in the folder, so the path still means "a".
  longest += "a";
  // Files that a wrong name would hit: cutting the last letter of the overlong name leaves "a",
  // and the euro sign could turn into a substitute character or its low byte, 0xAC.
  for (const char* bystander : {"a", "\x1A", "?", "\xAC"}) folder_.write(bystander, "");
  EXPECT_TRUE(bosexist(wide(longest).c_str()));

  for (const std::u16string& name : {wide(longest + "b"), std::u16string(u"\u20AC")}) {
    int file = -1;
    EXPECT_FAILS(bosFileOpen(name.c_str(), Create, &file));
    EXPECT_EQ(file, kNoFile);
    EXPECT_FAILS(bosFileDelete(name.c_str()));
    EXPECT_FAILS(bosrname(name.c_str(), u"new"));
    EXPECT_EQ(errors_.take(), std::vector(3, Message::ConversionFailed));
  }
  // A home of full length leaves no room for "/b". These names are narrow already, so the message
  // is not one about conversion.
  const ScopedVariable home("HOME", longest);
  EXPECT_FAILS(FileDescriptor().open("b", InHome));
  EXPECT_FAILS(FileDescriptor().open((longest + "b").c_str()));
  EXPECT_EQ(errors_.take(), std::vector(2, Message::SystemError));
  EXPECT_EQ(folder_.list().size(), 4u);
}

TEST_F(Files, AttributesTellWhatANameIs) {
  folder_.write("sub/file", "");
  EXPECT_EQ(bosfattr("sub/file"), FileAttribute::Regular);
  // The owner may only read while others may write; the file still counts as read-only.
  chmod("sub/file", 0466);
  EXPECT_EQ(bosfattr("sub/file"), FileAttribute::Regular | FileAttribute::ReadOnly);
  EXPECT_EQ(bosfattr("sub"), FileAttribute::Directory);
  EXPECT_EQ(bosfattr("missing"), FileAttribute::NotFound);
  // The path goes on below a regular file, which is a failed query and not a missing name.
  EXPECT_EQ(bosfattr("sub/file/below"), FileAttribute::QueryFailed);
  EXPECT_EQ(bosfattr("/dev/null"), FileAttribute::Special);
  EXPECT_FALSE(bosexist("sub"));
  // Succeeds for a name that does not exist in a folder that does; the listing below shows that no
  // file is left from the test.
  EXPECT_TRUE(bosftest("any"));
  EXPECT_FALSE(bosftest("missing/any"));
  EXPECT_THAT(folder_.list(), ElementsAre("sub"));
}

TEST_F(Files, RenameNeverOverwritesAndDeleteForgivesAMissingFile) {
  folder_.write("a", "first");
  folder_.write("sub/b", "second");
  EXPECT_FAILS(bosrname("a", "sub/b"));
  EXPECT_OK(bosrname(u"a", u"\u00e9"));
  // In a name the wide letter becomes the single byte 0xE9, not UTF-8 as in written text.
  EXPECT_EQ(readFile("\xE9") + readFile("sub/b"), "firstsecond");
  EXPECT_FALSE(bosexist("a"));
  EXPECT_OK(bosFileDelete("a"));
  EXPECT_FAILS(bosFileDelete("sub"));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::FileNotRenamed, Message::FileNotDeleted));
}

TEST_F(Files, DebugMaskChoosesWhatIsPrinted) {
  const ScopedVariable mask("ZU_DEBUGGING", "180");
  // The mask has to be in the environment before the new object is made. BOS_RUNTIME_DEBUG is
  // shared by the whole program, so the previous one goes back at the end.
  const ZuRunTimeDebug previous = std::exchange(BOS_RUNTIME_DEBUG, ZuRunTimeDebug());
  testing::internal::CaptureStdout();
  // Opened under capture too: this mask lets the line of bosexist through and none from the open.
  EXPECT_OK(FileDescriptor().open("file", Create));
  bosexist("file");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "bosexist: Name=file  exists: 1\n");
  BOS_RUNTIME_DEBUG = previous;
}

TEST_F(Files, TemporaryFileLeavesNothingBehind) {
  const ScopedVariable directory("ZU_TMPDIR", folder_.path());
  const size_t descriptors = openDescriptorCount();
  {
    TemporaryFile file;
    // Bytes 2 to 4 are written, so reading from 3 gives "bc". Cut to length 4, the file has only
    // byte 3 left there, and readExactly fails on two.
    ASSERT_OK(file.write(2, "abc", 3));
    // The file is in use but has no name in the folder.
    EXPECT_THAT(folder_.list(), IsEmpty());
    char bytes[8];
    size_t count = 0;
    ASSERT_OK(file.read(3, bytes, sizeof bytes, &count));
    EXPECT_EQ(std::string_view(bytes, count), "bc");
    ASSERT_OK(file.setLength(4));
    EXPECT_FAILS(file.readExactly(3, bytes, 2));
    const FullDisk disk(1);
    EXPECT_FAILS(file.write(4, "de", 2));
    EXPECT_THAT(errors_.take(), ElementsAre(Message::SystemError, Message::DiskFull));
  }
  EXPECT_EQ(openDescriptorCount(), descriptors);
}

}  // namespace
}  // namespace zu
