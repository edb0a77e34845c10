/*
 * Checks the byte streams under the NTLM messages: the output stream must grow and write in
 * little-endian order, and the input stream must never move past its last byte. Reading and
 * skipping share one position, so the input checks depend on their order.
 */
#include "security/ntlm/byte_streams.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "support/bytes.h"
#include "support/error_capture.h"

namespace zu {
namespace {

using namespace test;

TEST(NtlmStreams, OutputIsLittleEndianAndOutgrowsABufferThatWasTakenOver) {
  // The stream takes over the three bytes; the writes need 2 + 4 + 4 = 10.
  NTLMByteArrayOutputStream stream(ramAllocArray<uint8_t>(3).release(), 3);
  ASSERT_OK(stream.writeShort(0x0102));
  ASSERT_OK(stream.writeInt(0x03040506));
  ASSERT_OK(stream.writeChars(u"€a", 2));
  EXPECT_EQ(toHex(stream.bytes()), "020106050403ac206100");

  Bytes head(3);
  EXPECT_EQ(stream.dumpBytes(head.data(), 3), 3U);
  EXPECT_EQ(toHex(head), "020106");
}

TEST(NtlmStreams, InputStopsAtItsEnd) {
  ErrorCapture errors;
  NTLMByteArrayInputStream stream;
  ASSERT_OK(stream.init(5));
  std::ranges::copy(Bytes{1, 2, 3, 4, 5}, stream.buffer());
  uint16_t small = 0;
  uint32_t large = 0;
  ASSERT_OK(stream.readShort(&small));
  EXPECT_EQ(small, 0x0201);
  // Three bytes are left and four are needed. The failed read still moves the position to the end.
  EXPECT_FAILS(stream.readInt(&large));
  EXPECT_EQ(stream.currentPosition(), 5U);

  EXPECT_OK(stream.setCurrentPosition(1));
  // A skip that is too long stops at the end and succeeds, so only the other three calls report an
  // error.
  EXPECT_OK(stream.skip(INT32_MAX));
  EXPECT_EQ(stream.currentPosition(), 5U);
  EXPECT_FAILS(stream.skip(-1));
  EXPECT_FAILS(stream.setCurrentPosition(6));
  EXPECT_EQ(errors.take(), std::vector(3, Message::NtlmMessageTooShort));
}

}  // namespace
}  // namespace zu
