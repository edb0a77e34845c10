#include "tracer/writers/file_tracing.h"

#include <cerrno>
#include <utility>

#include "tracer/writers/settings.h"

namespace zu {
namespace {

constexpr uint32_t kDefaultFileCount = 10;
constexpr size_t kDefaultDigitCount = 2;
constexpr uint32_t kDefaultKilobytes = 10240;

// What may wait in the buffer: as much as standard I/O would hold, and so all that a process loses
// when it is killed. Larger pieces would cost the system less, and lose more.
constexpr size_t kPiece = 4 * 1024;

}  // namespace

ZuFileTracing::~ZuFileTracing() { static_cast<void>(closeFile()); }

ZuStatus ZuFileTracing::open(const char* settings) {
  WriterSettings parsed(settings);
  ZU_TRY(parsed.parse());
  const LockGuard guard(lock_);
  ZU_TRY(closeFile());
  ring_.clear();
  ZU_TRY(configure(parsed));
  buffer_ = ramAllocArray<char>(kPiece);
  if (!buffer_) return ZuStatus::Failure;
  return openFile();
}

ZuStatus ZuFileTracing::configure(WriterSettings& settings) {
  uint32_t fileCount = 0;
  ZU_TRY(settings.readNumber(kMaxFilesKey, kDefaultFileCount, &fileCount));
  const ZuSubString* digits = settings.text(kMaxFilesKey);

  uint32_t flushMode = 0;
  if (!fixedFlushMode_) ZU_TRY(settings.readNumber(kFlushKey, 0, &flushMode));
  flushMode_ = fixedFlushMode_.value_or(FlushMode{flushMode});

  const ZuSubString* value = settings.text(kTraceFileKey);
  if (!value) return failTracing(0, " No trace file");
  Buffer<char> name;
  ZU_TRY(name.assign(value->view()));
  ZU_TRY(name.push('\0'));
  ZU_TRY(ring_.reset(name.data(), fileCount, digits ? digits->length() : kDefaultDigitCount));

  return settings.readSize(kMaxFileSizeKey, kDefaultKilobytes, &maxBytes_);
}

ZuStatus ZuFileTracing::write(const char* text, size_t length) {
  const LockGuard guard(lock_);
  if (!file_.isOpen() || droppingBlock_) return ZuStatus::Success;
  if (maxBytes_ != kUnlimitedSize && bytesInFile_ + length > maxBytes_) ZU_TRY(openFile());
  if (droppingBlock_) return ZuStatus::Success;
  if (!append({text, length})) return failTracing(errno);
  bytesInFile_ += length;
  if (flushMode_ == FlushMode::EachWrite) {
    if (!drain()) return failTracing(errno);
    endBlock();
  }
  return ZuStatus::Success;
}

ZuStatus ZuFileTracing::close() {
  const LockGuard guard(lock_);
  ring_.clear();
  return closeFile();
}

ZuStatus ZuFileTracing::flush() {
  const LockGuard guard(lock_);
  if (flushMode_ == FlushMode::EachRecord) drain();
  endBlock();
  return ZuStatus::Success;
}

void ZuFileTracing::continueInChild() {
  buffered_ = 0;
  bytesInFile_ = blockStart_ = wholeBlocks_ = file_.written();
  file_.continueInChild();
}

ZuStatus ZuFileTracing::openFile() {
  ZU_TRY(closeFile());
  if (ring_.empty() || !buffer_) return failTracing(0, " No trace file");
  bytesInFile_ = blockStart_ = wholeBlocks_ = 0;
  const char* path = ring_.next();
  return file_.open(path, LogFile::Truncate) ? ZuStatus::Success : failTracing(errno, path);
}

ZuStatus ZuFileTracing::closeFile() {
  drain();
  file_.close();
  return ZuStatus::Success;
}

bool ZuFileTracing::append(std::string_view text) {
  if (buffered_ + text.size() > kPiece && !drain()) return false;
  if (text.size() > kPiece) return writeOut(text);
  text.copy(buffer_.get() + buffered_, text.size());
  buffered_ += text.size();
  return true;
}

bool ZuFileTracing::drain() { return writeOut({buffer_.get(), std::exchange(buffered_, 0)}); }

// A write that succeeds leaves in the file all that was given, and so the last block that ended is
// whole there. One that fails takes back what followed that block.
bool ZuFileTracing::writeOut(std::string_view text) {
  if (file_.write(text)) {
    wholeBlocks_ = blockStart_;
    return true;
  }
  const int error = errno;
  file_.takeBack(file_.written() - wholeBlocks_);
  bytesInFile_ = blockStart_ = wholeBlocks_ = file_.written();
  buffered_ = 0;
  droppingBlock_ = flushMode_ != FlushMode::EachWrite;
  errno = error;
  return false;
}

void ZuFileTracing::endBlock() {
  blockStart_ = bytesInFile_;
  if (buffered_ == 0) wholeBlocks_ = blockStart_;
  droppingBlock_ = false;
}

}  // namespace zu
