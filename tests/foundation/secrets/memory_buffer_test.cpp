/*
 * Follows a secret from plain text into an enciphered holder, through a copy, and back into a
 * plain buffer by means of the key. A buffer is either enciphered or plain, and the calls that
 * need an enciphered one must refuse the other kind.
 */
#include "foundation/secrets/memory_buffer.h"

#include <string>

#include "support/error_capture.h"
#include "support/faults.h"
#include "support/status_checks.h"

namespace zu {
namespace {

constexpr uint8_t kKey[] = {'k', 'e', 'y', '-', '4', '7', '1', '1'};
constexpr std::u16string_view kSecret = u"sésame, ouvre";

TEST(MemoryBuffer, GivesBackTheTerminatedSecretThroughAnEncipheredCopy) {
  ZuMemoryBuffer holder;
  ZuMemoryBuffer copy;
  ZuMemoryBuffer plain;
  // 13 characters take 26 bytes and so 32 enciphered ones; 3 and 4 characters both take 8. With 4
  // the block is full and has no room for a terminator, yet the plain text must still end in one.
  for (const int32_t length : {13, 0, 3, 4}) {
    ASSERT_OK(holder.set(kSecret.data(), length, kKey));
    EXPECT_EQ(holder.encipheredLength(), (2U * length + 7) / 8 * 8);
    ASSERT_OK(copy.init(&holder));
    ASSERT_OK(plain.init(&copy, kKey));
    EXPECT_EQ(plain.view(), kSecret.substr(0, length));
    EXPECT_EQ(plain.data()[length], 0);
  }
  EXPECT_NE(std::u16string_view(holder.data(), 4), kSecret.substr(0, 4));

  ASSERT_OK(holder.set(nullptr, ZuMemoryBuffer::kTerminated, kKey));
  EXPECT_EQ(holder.data(), nullptr);
  copy.setEmpty();
  ASSERT_OK(plain.init(&copy, kKey));
  EXPECT_EQ(plain.view(), u"");
}

TEST(MemoryBuffer, RefusesAPlainHolderAndOneThatLostItsSecret) {
  test::ErrorCapture errors;
  const auto expectReason = [&](ZuStatus status, const std::string& reason) {
    EXPECT_FAILS(status);
    EXPECT_NE(errors.lastText().find("reason " + reason), std::string::npos);
    EXPECT_EQ(errors.take().back(), Message::SecretHolderMisused);
  };
  ZuMemoryBuffer plain;
  ZuMemoryBuffer other;
  ASSERT_OK(plain.len(3));
  expectReason(plain.set(u"abc", 3, kKey), "1");
  expectReason(other.init(&plain), "1");
  expectReason(other.init(&plain, kKey), "1");

  ZuMemoryBuffer lost;
  {
    // Both objects end with this block, so the refusals below come from the state of the holder
    // and not from a lack of memory.
    const test::ErrorCapture inner;
    const test::FailingAllocation failing;
    EXPECT_FAILS(lost.set(u"abc", 3, kKey));
  }
  expectReason(other.init(&lost, kKey), "2");
  expectReason(other.init(&lost), "4");
}

TEST(MemoryBuffer, LeavesNoSecretInReleasedMemory) {
  const test::ReleasedMemory released;
  {
    ZuMemoryBuffer holder;
    ZuMemoryBuffer plain;
    ASSERT_OK(holder.set(kSecret.data(), ZuMemoryBuffer::kTerminated, kKey));
    ASSERT_OK(plain.init(&holder, kKey));
    // The second call replaces a buffer that already holds the secret, so the replaced memory is
    // searched as well.
    ASSERT_OK(plain.init(&holder, kKey));
    ASSERT_EQ(plain.view(), kSecret);
  }
  EXPECT_FALSE(released.contains(kSecret));
}

}  // namespace
}  // namespace zu
