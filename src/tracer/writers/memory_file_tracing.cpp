#include "tracer/writers/memory_file_tracing.h"

#include <utility>

namespace zu {

ZuMemFileTracing::~ZuMemFileTracing() { static_cast<void>(flushAndClose()); }

ZuStatus ZuMemFileTracing::open(const char* settings) {
  const LockGuard guard(lock_);
  ZU_TRY(flushAndClose());
  auto memory = std::make_unique<ZuMemoryTracing>();
  auto files = std::make_unique<ZuFileTracing>(FlushMode::EachWrite);
  if (!memory || !files) return ZuStatus::Failure;
  ZU_TRY(memory->open(settings));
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

  if (length > size - memory_->contents().size()) ZU_TRY(emptyBuffer());
  for (; length > size; text += size, length -= size) ZU_TRY(writeThrough({text, size}));
  return memory_->write(text, length);
}

ZuStatus ZuMemFileTracing::close() {
  const LockGuard guard(lock_);
  return flushAndClose();
}

void ZuMemFileTracing::continueInChild() {
  if (!memory_) return;
  memory_->rewind();
  files_->continueInChild();
}

ZuStatus ZuMemFileTracing::flushAndClose() {
  if (!memory_) return ZuStatus::Success;
  const ZuStatus status = emptyBuffer();
  memory_.reset();
  files_.reset();
  return status;
}

ZuStatus ZuMemFileTracing::emptyBuffer() {
  const ZuStatus status = writeThrough(memory_->contents());
  memory_->rewind();
  return status;
}

// Even an empty write could make the ring step on, and so cost its oldest file.
ZuStatus ZuMemFileTracing::writeThrough(std::string_view text) {
  return text.empty() ? ZuStatus::Success : files_->write(text.data(), text.size());
}

}  // namespace zu
