/*
 * Checks the wrappers around stdio streams: what reaches the disk, and at which call a failure
 * shows. Streams are buffered unless setvbuffer() says otherwise, so a write can succeed and its
 * error come only with bufflush() or buffclose().
 */
#include "foundation/os/stdio_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/error_capture.h"
#include "support/sandbox.h"
#include "support/status_checks.h"

namespace zu {
namespace {

using testing::ElementsAre;

TEST(StdioFile, WritesBytesAndUtf8UnderAUtf8Name) {
  const test::TempDirectory folder;
  const std::u16string path = std::u16string(folder.path().begin(), folder.path().end()) + u"/€";
  FILE* stream = nullptr;
  ASSERT_OK(buffopen(&stream, path.c_str(), u"wb"));
  EXPECT_EQ(fcntl(fileno(stream), F_GETFD), FD_CLOEXEC);
  EXPECT_OK(buffwrite(stream, "abcd", 2, 2));
  EXPECT_OK(buffwrite(stream, u"é!", sizeof(char16_t), 2, true));
  // With false the two bytes of the unit go out as they are: 0x41 twice, "AA" in either byte
  // order.
  EXPECT_OK(buffwrite(stream, u"\x4141", sizeof(char16_t), 1, false));
  // Needed before the file is read by name, since the bytes may still be in the stream's buffer.
  EXPECT_OK(bufflush(stream));
  EXPECT_EQ(test::readFile(folder / "€"), "abcdé!AA");
  EXPECT_OK(buffclose(stream));
}

TEST(StdioFile, FailuresArePosted) {
  test::ErrorCapture errors;
  const test::TempDirectory folder;
  FILE* stream = nullptr;
  EXPECT_FAILS(buffopen(&stream, (folder / "missing").c_str(), "r"));
  // Half a surrogate pair has no UTF-8 form.
  EXPECT_FAILS(buffopen(&stream, u"\xD800", u"r"));
  // Both opens failed, so stream is still null.
  EXPECT_FAILS(buffwrite(stream, "a", 1, 1));
  EXPECT_THAT(errors.take(),
              ElementsAre(Message::FileNotFound, Message::ConversionFailed, Message::NoStream));

  // /dev/full refuses what is written to it, but a single byte waits in the buffer, so the write
  // itself succeeds.
  ASSERT_OK(buffopen(&stream, "/dev/full", "w"));
  EXPECT_OK(buffwrite(stream, "a", 1, 1));
  EXPECT_FAILS(bufflush(stream));
  EXPECT_OK(buffwrite(stream, "a", 1, 1));
  EXPECT_FAILS(buffclose(stream));
  EXPECT_THAT(errors.take(), ElementsAre(Message::SystemError, Message::BadFileDescriptor));

  // A failed close still ends the stream, so a new one is needed.
  ASSERT_OK(buffopen(&stream, "/dev/full", "w"));
  EXPECT_FAILS(setvbuffer(stream, nullptr, -1, 4096));
  EXPECT_THAT(errors.lastText(), testing::HasSubstr("4096"));
  // Without a buffer the write meets the device at once, and the close has nothing left to fail
  // on.
  EXPECT_OK(setvbuffer(stream, nullptr, _IONBF, 0));
  EXPECT_FAILS(buffwrite(stream, "a", 1, 1));
  EXPECT_OK(buffclose(stream));
  EXPECT_THAT(errors.take(), ElementsAre(Message::DiskFull, Message::DiskFull));
}

}  // namespace
}  // namespace zu
