#include "tracer/trace_output.h"

#include <pthread.h>

#include <utility>

#include "tracer/deferred_cancellation.h"
#include "tracer/ini_settings.h"
#include "tracer/stamp.h"
#include "tracer/trace.h"

namespace zu {

constinit TraceMutex mutex_writebuf;

namespace {

constinit ZuTracing* writer = nullptr;  // owned; null while the trace is closed

// Threads that run on while the process exits must not open the trace again, for that would
// truncate its first file.
constinit bool unloading = false;

bool openTrace(const char* fileName) {
  if (!writer && !unloading) {
    const DeferredCancellation deferred;  // the installer reads files
    writer = openConfiguredWriter(fileName).release();
  }
  return writer != nullptr;
}

void closeTrace() {
  const std::unique_ptr<ZuTracing> closing(std::exchange(writer, nullptr));
  if (closing) static_cast<void>(closing->close());
}

void continueInChild() {
  if (writer) writer->continueInChild();
  Stamp::forgetProcess();
  mutex_writebuf.leave();
}

__attribute__((constructor)) void watchForks() {
  pthread_atfork([] { mutex_writebuf.enter(); }, [] { mutex_writebuf.leave(); }, continueInChild);
}

__attribute__((destructor)) void closeForGood() {
  if (const TraceLock lock{}) {
    unloading = true;
    closeTrace();
  }
}

}  // namespace

TraceOutput::TraceOutput() : writer_(lock_ && openTrace(nullptr) ? writer : nullptr) {}

TraceOutput::~TraceOutput() {
  if (writer_) static_cast<void>(writer_->flush());
}

void TraceOutput::write(std::string_view text) {
  if (writer_) static_cast<void>(writer_->write(text.data(), text.size()));
}

int TraceOpenLogFile(const char* fileName, char*, uint32_t) {
  const TraceLock lock;
  return lock && openTrace(fileName) ? 0 : -1;
}

int TraceCloseLogFile() {
  if (const TraceLock lock{}) closeTrace();
  return 0;
}

}  // namespace zu
