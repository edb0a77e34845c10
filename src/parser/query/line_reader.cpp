/*
 * Hands out the lines of a file from a buffer that refill slides forward. getNextLine first
 * carries out a pending request, then looks for a newline, refills at most once, and has takeLine
 * cut the line and advance the position. bufferOffset is the place in the file of the buffer's
 * first byte, so it must change whenever that byte does.
 */
#include "parser/query/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "foundation/os/system_error.h"

namespace zu {
namespace {

// The bytes at the end of a full buffer that are left for the next piece.
constexpr uint32_t kHeldBack = 4;

constexpr size_t kNoNewline = std::string_view::npos;

}  // namespace

ZuStatus ZuFileByLine::openFile(const char* path, uint32_t capacity) {
  // This also puts the scramble method and keepTerminator back to their defaults, so they have to
  // be set after opening.
  state_ = {};
  file_ = {};
  buffer_.unInitialize();
  FileDescriptor file;
  ZU_TRY(file.open(path));
  ZU_TRY(path_.initialize(path));
  ZU_TRY(buffer_.initialize(std::max(capacity, kHeldBack + 1)));
  file_ = std::move(file);
  return ZuStatus::Success;
}

ZuStatus ZuFileByLine::closeFile() {
  state_ = {};
  path_.unInitialize();
  buffer_.unInitialize();
  return file_.close();
}

ZuStatus ZuFileByLine::getNextLine(ZuSubString& line) {
  if (state_.request) moveTo(*std::exchange(state_.request, std::nullopt));
  size_t newline = unread().find('\n');
  if (newline == kNoNewline) {
    ZU_TRY(refill());
    newline = unread().find('\n');
  }
  line = takeLine(newline);
  state_.previousHighWater = state_.highWater;
  state_.highWater = std::max(state_.highWater, lineEndOffset());
  if (state_.method == ScrambleMethod::None) return ZuStatus::Success;

  descrambled_.clear();
  // Decrypting works on a copy, because ungetLine may have the same bytes read from the buffer
  // again, and they must still be scrambled then.
  ZU_TRY(descrambled_.concat(line.view()));
  decrypt(descrambled_.data(), descrambled_.length(), state_.method, nullptr);
  line = descrambled_.view();
  return ZuStatus::Success;
}

ZuStatus ZuFileByLine::getNextNonBlankLine(ZuSubString& line) {
  do {
    ZU_TRY(getNextLine(line));
  } while (isBlankLine(line) && !atEnd());
  return ZuStatus::Success;
}

void ZuFileByLine::ungetLine() {
  state_.request = state_.lineOffset;
  // Only a line that raised the mark lowers it again. If a line from 10 to 20 raised it from 10 to
  // 20, it returns to 10; after rereading an older line it stays.
  if (state_.highWater > state_.previousHighWater) {
    state_.highWater = state_.previousHighWater = state_.lineOffset;
  }
}

// The last byte of the buffer is for the terminator.
uint32_t ZuFileByLine::freeRoom() const { return buffer_.capacity() - 1 - buffer_.length(); }

void ZuFileByLine::moveTo(uint32_t offset) {
  // The first test keeps the unsigned subtraction from wrapping. With 50 bytes buffered from
  // offset 100, 149 is still inside, but 150 starts an empty buffer.
  if (offset < state_.bufferOffset || offset - state_.bufferOffset >= buffer_.length()) {
    buffer_.clear();
    state_.bufferOffset = offset;
  }
  state_.position = offset - state_.bufferOffset;
}

// Moves the unread bytes to the front of the buffer, and reads on behind them.
ZuStatus ZuFileByLine::refill() {
  if (!isOpen()) return failWithSystemError(EBADF);
  ZU_TRY(buffer_.replace(0, state_.position, {}));
  state_.bufferOffset += std::exchange(state_.position, 0);

  const uint32_t held = buffer_.length();
  const uint32_t offset = state_.bufferOffset + held;
  size_t count = 0;
  ZU_TRY(bosFileRead(file_.get(), offset, buffer_.data() + held, freeRoom(), &count));
  // Offsets have 32 bits. The test comes before setLength, so a failure does not count the new
  // bytes as part of the buffer.
  if (count > UINT32_MAX - offset) return failWithSystemError(EOVERFLOW, path_.terminated());
  buffer_.setLength(held + static_cast<uint32_t>(count));
  buffer_.terminated();
  return ZuStatus::Success;
}

std::string_view ZuFileByLine::takeLine(size_t newline) {
  const bool terminated = newline != kNoNewline;
  std::string_view line = terminated ? unread().substr(0, newline + 1) : unread();
  // Room left after the refill means that the file has ended, so a last line without a newline is
  // complete too.
  state_.lineComplete = terminated || freeRoom() > 0;
  if (!state_.lineComplete) line.remove_suffix(kHeldBack);
  // Tested before the newline is cut off, so a blank line does not look like the end.
  state_.atEnd = line.empty();
  state_.lineOffset = lineEndOffset();
  state_.position += static_cast<uint32_t>(line.size());
  if (terminated && !state_.keepTerminator) line.remove_suffix(1);
  return line;
}

}  // namespace zu
