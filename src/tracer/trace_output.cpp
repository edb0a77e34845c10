#include "tracer/trace_output.h"

#include <pthread.h>

#include <tuple>
#include <utility>

#include "tracer/ini_settings.h"
#include "tracer/stamp.h"
#include "tracer/trace.h"
#include "tracer/writers/tracing.h"

namespace zu {

constinit TraceMutex mutex_writebuf;

namespace {

constinit ZuTracing* writer = nullptr;  // owned; null while the trace is closed

// Threads that run on while the process exits must not open the trace again, for that would
// truncate its first file.
constinit bool unloading = false;

bool openTrace(const char* fileName) {
  if (!writer && !unloading) writer = openConfiguredWriter(fileName).release();
  return writer != nullptr;
}

void closeTrace() {
  const std::unique_ptr<ZuTracing> closing(std::exchange(writer, nullptr));
  if (closing) std::ignore = closing->close();
}

void continueInChild() {
  if (writer) writer->discardBuffered();
  Stamp::forgetProcess();
  mutex_writebuf.leave();
}

__attribute__((constructor)) void watchForks() {
  pthread_atfork([] { mutex_writebuf.enter(); }, [] { mutex_writebuf.leave(); }, continueInChild);
}

__attribute__((destructor)) void closeForGood() {
  // A signal handler has called exit in the middle of a write.
  if (mutex_writebuf.isHeldByCaller()) return;
  const MutedErrors muted;
  const LockGuard guard(mutex_writebuf);
  unloading = true;
  closeTrace();
}

}  // namespace

TraceOutput::TraceOutput() { openTrace(nullptr); }

TraceOutput::~TraceOutput() {
  if (writer) std::ignore = writer->flush();
}

void TraceOutput::write(std::string_view text) {
  if (writer) std::ignore = writer->write(text.data(), text.size());
}

int TraceOpenLogFile(const char* fileName, char*, uint32_t) {
  const MutedErrors muted;
  const LockGuard guard(mutex_writebuf);
  return openTrace(fileName) ? 0 : -1;
}

int TraceCloseLogFile() {
  const MutedErrors muted;
  const LockGuard guard(mutex_writebuf);
  closeTrace();
  return 0;
}

}  // namespace zu
