/*
 * Checks a temporary file that keeps its data in blocks and goes to disk only when it outgrows
 * memory. The main test makes thousands of random changes to such a file and to a plain string,
 * and compares the two as it goes; pointers lent by the file and a real TCP connection take part.
 * The other tests fix what chance would rarely hit: when the disk file appears, byte orders,
 * ranges that overflow, a full disk and failed allocations. After every test the folder must be
 * empty and no descriptor left open.
 */
#include "streams/block_temporary_file.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <memory>

#include "net/socket.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/loopback.h"
#include "support/sandbox.h"
#include "support/stream_values.h"

namespace zu {
namespace {

using testing::ElementsAre;

class BlockTemporaryFile : public testing::Test {
 protected:
  // Runs after the locals of the test are gone, so whatever is still there was left behind by a
  // file that has been destroyed.
  void TearDown() override {
    EXPECT_THAT(folder_.list(), testing::IsEmpty());
    EXPECT_EQ(openFiles(), 0U);
  }

  size_t openFiles() const { return test::openDescriptorCount() - descriptors_; }

  test::ErrorCapture errors_;
  test::TempDirectory folder_;
  test::ScopedVariable place_{"ZU_TMPDIR", folder_.path()};
  // Counted last, when the other members hold whatever descriptors they need, so that only those
  // opened by the test show up in the difference.
  size_t descriptors_ = test::openDescriptorCount();
};

// A real connection: the file talks through the pipe, and the test listens at the far end.
struct Line {
  static std::unique_ptr<ZuSock> connectedTo(const test::Listener& listener) {
    std::unique_ptr<ZuSock> pipe(ZuSock::createSocket(ZuProtocolType::Tcp));
    EXPECT_EQ(pipe->openPipe(listener.port(), nullptr, listener.host(), nullptr), ZuNetStatus::Ok);
    return pipe;
  }

  // Small pieces go at once, as they do from the pipe.
  Line() {
    const int on = 1;
    EXPECT_EQ(setsockopt(peer.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on), 0);
  }

  // The order of these three matters: the pipe connects to the listener, and only then is there a
  // connection to accept. On a single thread, accepting first would wait for ever.
  test::Listener listener;
  std::unique_ptr<ZuSock> pipe = connectedTo(listener);
  test::PeerSocket peer = listener.accept();
};

// Does random things to a file and to a string alike.
class Walk {
 public:
  explicit Walk(uint32_t blockSize) : dice_(blockSize), file_(blockSize) {}

  // Reading and changing lent bytes are listed twice and so come up twice as often as the other
  // steps.
  void step() {
    constexpr void (Walk::*kSteps[])() = {&Walk::append, &Walk::write,      &Walk::point,
                                          &Walk::read,   &Walk::read,       &Walk::copy,
                                          &Walk::cut,    &Walk::changeLent, &Walk::changeLent,
                                          &Walk::send,   &Walk::receive};
    (this->*kSteps[dice_.between(0, std::size(kSteps) - 1)])();
    ASSERT_EQ(file_.size(), model_.size());
  }

 private:
  // The end itself is included, so steps also start where nothing is left.
  uint32_t anyOffset() { return dice_.between(0, model_.size()); }
  std::string anyBytes() { return dice_.bytes(dice_.between(0, 4 * size_t{file_.blockSize()})); }

  void append() {
    const std::string bytes = anyBytes();
    ASSERT_OK(file_.append(bytes.data(), bytes.size()));
    model_ += bytes;
    // Growth may move the block, so the lent pointer counts as void from here on.
    lent_ = {};
  }

  void write() {
    const std::string bytes = anyBytes();
    // May start up to five bytes past the end. With 10 bytes in the file, 4 bytes written at 13
    // give a size of 17, and the gap from 10 to 12 must read as zeros, which is what resize puts
    // into the model.
    const uint32_t offset = anyOffset() + dice_.between(0, 5);
    ASSERT_OK(file_.write(offset, bytes.data(), bytes.size()));
    // Writing nothing changes nothing, not even the size when the offset lies past the end.
    if (bytes.empty()) return;
    if (offset + bytes.size() > model_.size()) {
      model_.resize(offset + bytes.size());
      lent_ = {};
    }
    // A write that does not lengthen the file leaves the lent pointer valid, and the new bytes
    // must be visible through it.
    model_.replace(offset, bytes.size(), bytes);
  }

  void read() {
    const uint32_t offset = anyOffset();
    std::string bytes(dice_.between(0, model_.size() - offset), '?');
    ASSERT_OK(file_.read(offset, bytes.data(), bytes.size()));
    ASSERT_EQ(bytes, model_.substr(offset, bytes.size()));
  }

  void point() {
    void* pointer = nullptr;
    uint32_t available = 0;
    lentAt_ = anyOffset();
    mayChange_ = dice_.flip();
    ASSERT_OK(file_.tmpPointer(lentAt_, &pointer, &available, mayChange_));
    // The file may lend fewer bytes than remain, but none only at the very end.
    ASSERT_EQ(available == 0, lentAt_ == model_.size());
    lent_ = {static_cast<char*>(pointer), available};
  }

  // Earlier reads, writes and sends must not have disturbed the lent bytes, so they are compared
  // first. Changes made through the pointer go into the model as well, and later steps have to
  // find them in the file.
  void changeLent() {
    // With nothing lent, the old offset may lie beyond a file that has since been cut, and substr
    // would throw.
    ASSERT_EQ(std::string(lent_.begin(), lent_.end()),
              lent_.empty() ? "" : model_.substr(lentAt_, lent_.size()));
    if (!mayChange_ || lent_.empty()) return;
    const std::string bytes = dice_.bytes(lent_.size());
    bytes.copy(lent_.data(), bytes.size());
    model_.replace(lentAt_, bytes.size(), bytes);
  }

  // Appends a part of the file to the file itself, so source and target can share a block. The
  // substr call shortens the length at the end of the data.
  void copy() {
    const uint32_t offset = anyOffset();
    const std::string bytes = model_.substr(offset, anyBytes().size());
    ASSERT_OK(file_.copy(offset, &file_, bytes.size()));
    model_ += bytes;
    lent_ = {};
  }

  // What goes out on the wire is what a read sees.
  void send() {
    const uint32_t offset = anyOffset();
    const uint32_t length = dice_.between(0, model_.size() - offset);
    ASSERT_OK(file_.writeToWire(offset, line_.pipe.get(), length, 0));
    ASSERT_EQ(line_.peer.receive(length), model_.substr(offset, length));
  }

  void receive() {
    const std::string bytes = anyBytes();
    // The bytes must be on their way before the file asks for them, as both ends run on one
    // thread. At most 4 * 32 = 128 bytes are sent, which the socket buffers hold.
    ASSERT_TRUE(line_.peer.send(bytes));
    ASSERT_OK(file_.appendFromWire(line_.pipe.get(), bytes.size(), 0, false, nullptr));
    model_ += bytes;
    lent_ = {};
  }

  void cut() {
    const uint32_t length = anyOffset();
    // A multiple of 16 stands for a full clear: 32 empties the file, while 33 cuts it to 33 bytes.
    ASSERT_OK(length % 16 == 0 ? file_.clear() : file_.truncate(length));
    model_.resize(length % 16 == 0 ? 0 : length);
    lent_ = {};
  }

  test::Dice dice_;
  Line line_;
  BlkTmpFile file_;
  std::string model_;
  // Empty while no pointer is held; the offset and the permission that follow mean something only
  // when it is not.
  std::span<char> lent_;
  uint32_t lentAt_ = 0;
  bool mayChange_ = false;
};

TEST_F(BlockTemporaryFile, BehavesLikeAnArrayOfBytes) {
  for (const uint32_t blockSize : {1, 4, 7, 32}) {
    Walk walk(blockSize);
    for (int step = 0; step < 20000; ++step) {
      // A fatal assertion leaves only the function it stands in, so the loop needs this wrapper to
      // stop at the first difference.
      ASSERT_NO_FATAL_FAILURE(walk.step()) << "step " << step << ", blocks of " << blockSize;
    }
  }
}

TEST_F(BlockTemporaryFile, HasAFileOnlyFromTheThirdBlockUntilItIsClosed) {
  BlkTmpFile file(4);
  ASSERT_OK(file.initialize(true));
  // Eight bytes fill two blocks of four, which stay in memory. The ninth byte needs a third block
  // and brings the file into being.
  ASSERT_OK(file.append("01234567", 8));
  EXPECT_EQ(openFiles(), 0U);
  ASSERT_OK(file.appendInt8('8'));
  // Clearing drops the data but keeps the descriptor for further use.
  ASSERT_OK(file.clear());
  EXPECT_EQ(openFiles(), 1U);
  ASSERT_OK(file.clearAndClose());
  EXPECT_EQ(openFiles(), 0U);
}

TEST_F(BlockTemporaryFile, IntegersHaveTheByteOrderOfTheStream) {
  // The integers spell the letters a to o. In little-endian order each group is reversed by
  // itself: a, cb, gfed, onmlkjih.
  const std::pair<bool, std::string> orders[] = {{true, "abcdefghijklmno"},
                                                 {false, "acbgfedonmlkjih"}};
  for (const auto& [bigEndian, expected] : orders) {
    // With blocks of 3, the 32-bit value at 3 to 6 and the 64-bit value at 7 to 14 cross block
    // borders; with 64 everything lies in one block.
    for (const uint32_t blockSize : {3, 64}) {
      BlkTmpFile file(blockSize);
      ASSERT_OK(file.initialize(bigEndian));
      ASSERT_OK(file.appendInt8(0x61));
      ASSERT_OK(file.appendInt16(0x6263));
      ASSERT_OK(file.appendInt32(0x64656667));
      ASSERT_OK(file.appendInt64(0x68696A6B6C6D6E6F));
      std::string bytes(file.position(), '?');
      ASSERT_OK(file.read(0, bytes.data(), bytes.size()));
      EXPECT_EQ(bytes, expected);

      uint16_t small = 0;
      uint32_t medium = 0;
      uint64_t large = 0;
      file.setPosition(1);
      ASSERT_OK(file.readInt16(&small));
      // This call follows the byte order of the file too: from the bytes gfed it gives 0x64656667.
      ASSERT_OK(file.readBEInt32(&medium));
      ASSERT_OK(file.readInt64(&large));
      EXPECT_EQ(std::tuple(small, medium, large),
                std::tuple(0x6263, 0x64656667U, 0x68696A6B6C6D6E6FU));
      EXPECT_FAILS(file.readInt16(&small));
      // The failed read moves the position all the same, from 15 to 17.
      EXPECT_EQ(file.position(), 17U);
    }
  }
}

TEST_F(BlockTemporaryFile, RangesBeyondTheEndFailWithoutAnError) {
  BlkTmpFile file(4);
  BlkTmpFile other(16);
  char buffer[8];
  ASSERT_OK(file.append("0123456789", 10));
  // A start past the end fails even for a length of zero.
  EXPECT_FAILS(file.read(11, buffer, 0));
  EXPECT_FAILS(file.read(7, buffer, 4));
  // In 32 bits 7 + UINT32_MAX wraps round to 6, which a check of the plain sum would let through.
  EXPECT_FAILS(file.read(7, buffer, UINT32_MAX));
  // The nine bytes that exist are copied before the call fails.
  EXPECT_FAILS(other.copy(1, &file, 10));
  EXPECT_EQ(other.size(), 9U);
  EXPECT_THAT(errors_.take(), testing::IsEmpty());

  // 10 + (UINT32_MAX - 9) is one more than 32 bits can hold. The call must fail before it touches
  // the buffer, which has only 8 bytes.
  EXPECT_FAILS(file.append(buffer, UINT32_MAX - 9));
  EXPECT_FAILS(file.write(UINT32_MAX, buffer, 1));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::NumberOutOfRange, Message::NumberOutOfRange));
}

TEST_F(BlockTemporaryFile, LosesNothingToAFullDisk) {
  const std::string_view value = "0123456789abcdefghij";
  BlkTmpFile file(4);
  void* window = nullptr;
  uint32_t available = 0;
  {
    const test::FullDisk disk(6);
    EXPECT_FAILS(file.append(value.data(), value.size()));
    ASSERT_OK(file.tmpPointer(0, &window, &available, true));
    *static_cast<char*>(window) = '*';
    // Fails for want of disk space, and the '*' just written through the first pointer has to
    // outlive that failure.
    EXPECT_FAILS(file.tmpPointer(4, &window, &available, false));
  }
  EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull, Message::DiskFull));
  // After a failed append the size tells how many bytes were taken, so the caller can go on from
  // there without a gap or a repeat.
  ASSERT_OK(file.append(&value[file.size()], value.size() - file.size()));
  ASSERT_OK(file.tmpPointer(4, &window, &available, false));
  std::string bytes(value.size(), '?');
  ASSERT_OK(file.read(0, bytes.data(), bytes.size()));
  EXPECT_EQ(bytes, "*123456789abcdefghij");
}

TEST_F(BlockTemporaryFile, ReportsEveryFailedAllocation) {
  test::forEachFailingAllocation([] {
    BlkTmpFile file(4);
    ZU_TRY(file.initialize(true));
    ZU_TRY(file.append("0123456789abcdef", 16));
    // Adds the bytes "2345" to make 20. The cut then leaves "012345", and the integer at 1 is made
    // of "1234", which lies across the first two blocks.
    ZU_TRY(file.copy(2, &file, 4));
    ZU_TRY(file.truncate(6));
    uint32_t value = 0;
    file.setPosition(1);
    ZU_TRY(file.readInt32(&value));
    EXPECT_EQ(value, 0x31323334U);
    return ZuStatus::Success;
  });
}

}  // namespace
}  // namespace zu
