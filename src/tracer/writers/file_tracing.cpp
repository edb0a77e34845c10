#include "tracer/writers/file_tracing.h"

#include <algorithm>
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

// How much this process writes between two looks at the size of its file, at most. Others may
// write as much meanwhile, and the file may grow so far beyond its size.
constexpr uint64_t kLongestLook = 64 * 1024;

// Longer than the blocks of the trace, which are at most some tens of KB.
constexpr size_t kLongestBlock = 256 * 1024;

bool exists(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0;
}

// What a joining process keeps.
class Never final : public LogFile::EmptyingRule {
 public:
  bool allows(const struct stat&) const override { return false; }
};

bool isSame(const timespec& first, const timespec& second) {
  return !isLater(first, second) && !isLater(second, first);
}

// A file that was started before the one before it is from an earlier round of the ring. On a
// coarse clock both may have been started at the same time: then the file must be as it was when
// this process started the one before it.
class StartedBefore final : public LogFile::EmptyingRule {
 public:
  StartedBefore(const struct stat& before, const struct stat* untouched)
      : startedAt_(before.st_atim), untouched_(untouched) {}

  bool allows(const struct stat& file) const override {
    if (isLater(startedAt_, file.st_atim)) return true;
    return untouched_ && isSame(startedAt_, file.st_atim) && file.st_dev == untouched_->st_dev &&
           file.st_ino == untouched_->st_ino && file.st_size == untouched_->st_size &&
           isSame(file.st_mtim, untouched_->st_mtim);
  }

 private:
  const timespec startedAt_;
  const struct stat* const untouched_;
};

}  // namespace

ZuFileTracing::~ZuFileTracing() { static_cast<void>(closeFile()); }

ZuStatus ZuFileTracing::open(const char* settings) {
  WriterSettings parsed(settings);
  ZU_TRY(parsed.parse());
  const LockGuard guard(lock_);
  ZU_TRY(closeFile());
  ring_.clear();
  ZU_TRY(configure(parsed));
  ZU_TRY(buffer_.resize(std::max(buffer_.size(), kPiece)));
  droppingBlock_ = false;
  return start();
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
  if (!hasRoomFor(length)) ZU_TRY(stepFor(length));
  if (droppingBlock_) return ZuStatus::Success;
  if (!append({text, length})) return failTracing(errno);
  bytesInFile_ += length;
  if (flushMode_ == FlushMode::EachWrite) {
    if (!drain()) return failTracing(errno);
    endBlock();
  }
  return ZuStatus::Success;
}

ZuStatus ZuFileTracing::writeBlocks(std::string_view text, std::span<const uint32_t> blockEnds) {
  const LockGuard guard(lock_);
  if (!file_.isOpen() || text.empty()) return ZuStatus::Success;
  if (!hasRoomFor(text.size())) ZU_TRY(stepFor(text.size()));
  if (!drain()) return failTracing(errno);
  endBlock();
  const uint64_t start = file_.written();
  if (file_.write(text)) {
    bytesInFile_ += text.size();
    endBlock();
    return ZuStatus::Success;
  }
  const int error = errno;
  const uint64_t reached = file_.written() - start;
  const auto after = std::upper_bound(blockEnds.begin(), blockEnds.end(), reached);
  file_.takeBack(reached - (after == blockEnds.begin() ? 0 : *std::prev(after)));
  bytesInFile_ = blockStart_ = wholeBlocks_ = file_.written();
  return failTracing(error);
}

ZuStatus ZuFileTracing::close() {
  const LockGuard guard(lock_);
  ring_.clear();
  return closeFile();
}

ZuStatus ZuFileTracing::flush() {
  const LockGuard guard(lock_);
  endBlock();
  if (flushMode_ == FlushMode::EachRecord || buffered_ >= kPiece) drain();
  return ZuStatus::Success;
}

void ZuFileTracing::continueInChild() {
  buffered_ = wholeBuffered_ = 0;
  bytesInFile_ = blockStart_ = wholeBlocks_ = lookedAt_ = file_.written();
  file_.continueInChild();
}

ZuStatus ZuFileTracing::openFile() { return stepFor(0); }

ZuStatus ZuFileTracing::closeFile() {
  drain();
  file_.close();
  return ZuStatus::Success;
}

// A trace that other processes write is joined at its newest file, one that none writes starts at
// the first. The files of a ring are made in turn, and so a missing one ends those that may be
// written.
ZuStatus ZuFileTracing::start() {
  uint32_t newest = 0;
  timespec newestWrite{};
  for (uint32_t number = 1; number <= ring_.fileCount(); ++number) {
    const char* path = ring_.path(number);
    timespec written{};
    if (!exists(path)) break;
    if (LogFile::isShared(path, &written) && (newest == 0 || isLater(written, newestWrite))) {
      newest = number;
      newestWrite = written;
    }
  }

  // A process that came meanwhile may have gone on to the next file already.
  class NoOtherFileShared final : public LogFile::EmptyingRule {
   public:
    explicit NoOtherFileShared(ZuFileTracing& writer) : writer_(writer) {}
    bool allows(const struct stat&) const override { return !writer_.isAnotherFileShared(); }

   private:
    ZuFileTracing& writer_;
  } noOtherFileShared(*this);
  const Never never;

  ring_.moveTo(newest == 0 ? 0 : newest - 1);
  const char* path = ring_.next();
  if (openShared(path, newest == 0 ? static_cast<const LogFile::EmptyingRule*>(&noOtherFileShared)
                                   : &never)) {
    return ZuStatus::Success;
  }
  return failTracing(errno, ring_.path(newest == 0 ? 1 : newest));
}

bool ZuFileTracing::isAnotherFileShared() {
  timespec written{};
  bool shared = false;
  for (uint32_t number = 2; number <= ring_.fileCount() && !shared; ++number) {
    const char* path = ring_.path(number);
    if (!exists(path)) break;
    shared = LogFile::isShared(path, &written);
  }
  return shared;
}

// Goes on in the ring until a file has room for the write: one that it empties, or one that other
// processes write or that was started after the file before it, which is full when the trace has
// gone beyond it. After a whole round the write goes where the round ended. A ring of one file is
// left before it is opened again, and so emptied as soon as no other process writes it.
ZuStatus ZuFileTracing::stepFor(size_t length) {
  if (ring_.empty() || buffer_.empty()) return failTracing(0, " No trace file");
  drain();
  const bool oneFile = ring_.fileCount() <= 1;
  if (oneFile) file_.close();
  for (uint32_t round = 1;; ++round) {
    const bool untouched = round == 1 && startedFile_ && nextExisted_;
    const StartedBefore startedBefore(file_.opened(), untouched ? &next_ : nullptr);
    const char* path = ring_.next();
    if (!openShared(path, oneFile ? nullptr : &startedBefore)) {
      const int error = errno;
      file_.close();
      return failTracing(error, path);
    }
    if (file_.startedEmpty() || round >= ring_.fileCount() || hasRoomFor(length)) {
      return ZuStatus::Success;
    }
  }
}

bool ZuFileTracing::openShared(const char* path, const LogFile::EmptyingRule* rule) {
  if (!file_.open(path, LogFile::Shared, rule)) return false;
  bytesInFile_ = blockStart_ = wholeBlocks_ = 0;
  buffered_ = wholeBuffered_ = 0;
  startedFile_ = file_.startedHere();
  nextExisted_ = stat(ring_.following(), &next_) == 0;
  look();
  return true;
}

bool ZuFileTracing::hasRoomFor(size_t length) {
  if (maxBytes_ == kUnlimitedSize) return true;
  const auto fits = [&] { return othersBytes_ + bytesInFile_ + length <= maxBytes_; };
  const uint64_t lookEvery = std::min<uint64_t>(kLongestLook, maxBytes_ / 16);
  if (fits() && bytesInFile_ - lookedAt_ < lookEvery) return true;
  look();
  return fits();
}

void ZuFileTracing::look() {
  const uint64_t size = file_.size();
  othersBytes_ = size - std::min(size, file_.written());
  lookedAt_ = bytesInFile_;
}

// Whole blocks go out when the next text would overfill the piece. The block that is being written
// stays, so that each write holds whole blocks: a long one makes the buffer grow. Only text that is
// longer than any block, for a writer that is not told where blocks end, or for which there is no
// memory, goes out in pieces.
bool ZuFileTracing::append(std::string_view text) {
  if (buffered_ + text.size() > kPiece && wholeBuffered_ > 0 && !drainWholeBlocks()) return false;
  const size_t needed = buffered_ + text.size();
  if (needed > kLongestBlock || (needed > buffer_.size() && failed(buffer_.resize(needed)))) {
    return drain() && writeOut(text);
  }
  text.copy(buffer_.data() + buffered_, text.size());
  buffered_ += text.size();
  return true;
}

bool ZuFileTracing::drain() {
  wholeBuffered_ = 0;
  return writeOut({buffer_.data(), std::exchange(buffered_, 0)});
}

bool ZuFileTracing::drainWholeBlocks() {
  const size_t whole = std::exchange(wholeBuffered_, 0);
  if (!writeOut({buffer_.data(), whole})) return false;
  std::copy(buffer_.data() + whole, buffer_.data() + buffered_, buffer_.data());
  buffered_ -= whole;
  return true;
}

// A write that succeeds leaves in the file all that was given, and so the last block that ended is
// whole there. One that fails takes back what followed that block.
bool ZuFileTracing::writeOut(std::string_view text) {
  if (text.empty()) return true;
  if (file_.write(text)) {
    wholeBlocks_ = std::min(file_.written(), blockStart_);
    return true;
  }
  return recoverFrom(errno);
}

bool ZuFileTracing::recoverFrom(int error) {
  file_.takeBack(file_.written() - wholeBlocks_);
  bytesInFile_ = blockStart_ = wholeBlocks_ = file_.written();
  buffered_ = wholeBuffered_ = 0;
  droppingBlock_ = flushMode_ != FlushMode::EachWrite;
  errno = error;
  return false;
}

void ZuFileTracing::endBlock() {
  blockStart_ = bytesInFile_;
  wholeBuffered_ = buffered_;
  if (buffered_ == 0) wholeBlocks_ = blockStart_;
  droppingBlock_ = false;
}

}  // namespace zu
