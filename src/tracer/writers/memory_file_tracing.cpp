#include "tracer/writers/memory_file_tracing.h"

#include <utility>

namespace zu {
namespace {

// Of the blocks that end closer than this to the last that was noted, a full disk may cost one.
constexpr size_t kBlockEndSpacing = 512;

}  // namespace

ZuMemFileTracing::~ZuMemFileTracing() { static_cast<void>(flushAndClose()); }

ZuStatus ZuMemFileTracing::open(const char* settings) {
  const LockGuard guard(lock_);
  ZU_TRY(flushAndClose());
  auto memory = std::make_unique<ZuMemoryTracing>(Locking::Off);
  auto files = std::make_unique<ZuFileTracing>(FlushMode::EachWrite, Locking::Off);
  if (!memory || !files) return ZuStatus::Failure;
  ZU_TRY(memory->open(settings));
  ZU_TRY(blockEnds_.reserve(memory->size() / kBlockEndSpacing + 2));
  ZU_TRY(files->open(settings));
  memory_ = std::move(memory);
  files_ = std::move(files);
  return ZuStatus::Success;
}

ZuStatus ZuMemFileTracing::write(const char* text, size_t length) {
  const LockGuard guard(lock_);
  if (!memory_) return ZuStatus::Success;
  const size_t size = memory_->size();
  if (size == 0) return writeThrough({text, length});

  if (length > size - memory_->contents().size()) ZU_TRY(emptyBuffer(length));
  for (; length > size; text += size, length -= size) ZU_TRY(writeThrough({text, size}));
  return memory_->write(text, length);
}

ZuStatus ZuMemFileTracing::close() {
  const LockGuard guard(lock_);
  return flushAndClose();
}

ZuStatus ZuMemFileTracing::flush() {
  const LockGuard guard(lock_);
  if (memory_) noteBlockEnd(memory_->contents().size());
  return ZuStatus::Success;
}

void ZuMemFileTracing::continueInChild() {
  if (!memory_) return;
  memory_->rewind();
  blockEnds_.clear();
  lastBlockEnd_ = 0;
  files_->continueInChild();
}

ZuStatus ZuMemFileTracing::flushAndClose() {
  if (!memory_) return ZuStatus::Success;
  const ZuStatus status = emptyBuffer(memory_->size());
  memory_.reset();
  files_.reset();
  return status;
}

// The whole blocks go, and the start of the block that is being written stays. If there is still
// no room for the length given, it goes too.
ZuStatus ZuMemFileTracing::emptyBuffer(size_t length) {
  const std::string_view contents = memory_->contents();
  if (lastBlockEnd_ != 0 && (blockEnds_.empty() || blockEnds_.back() != lastBlockEnd_)) {
    static_cast<void>(blockEnds_.push(static_cast<uint32_t>(lastBlockEnd_)));
  }
  ZuStatus status = files_->writeBlocks(contents.substr(0, lastBlockEnd_), blockEnds_);
  memory_->dropFront(succeeded(status) ? lastBlockEnd_ : contents.size());
  blockEnds_.clear();
  lastBlockEnd_ = 0;
  if (succeeded(status) && length > memory_->size() - memory_->contents().size()) {
    status = writeThrough(memory_->contents());
    memory_->rewind();
  }
  return status;
}

// Even an empty write could make the ring step on, and so cost its oldest file.
ZuStatus ZuMemFileTracing::writeThrough(std::string_view text) {
  return text.empty() ? ZuStatus::Success : files_->write(text.data(), text.size());
}

void ZuMemFileTracing::noteBlockEnd(size_t end) {
  lastBlockEnd_ = end;
  if (blockEnds_.empty() || end - blockEnds_.back() >= kBlockEndSpacing) {
    static_cast<void>(blockEnds_.push(static_cast<uint32_t>(end)));
  }
}

}  // namespace zu
