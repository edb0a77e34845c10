#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "tracer/writers/file_ring.h"
#include "tracer/writers/log_file.h"
#include "tracer/writers/tracing.h"

namespace zu {

class WriterSettings;

enum class FlushMode : uint32_t { WhenFull = 0, EachRecord = 1, EachWrite = 2 };

// Writes into a ring of numbered files, each truncated when its turn comes. A write that would take
// a file beyond its size goes, whole, into the next. Its settings are TraceFile,
// ODBCTraceMaxNumFiles, ODBCTraceMaxFileSize and ODBCTraceFlush.
class ZU_API ZuFileTracing : public ZuTracing {
 public:
  // A flush mode that is given here holds over the settings.
  explicit ZuFileTracing(std::optional<FlushMode> flushMode = std::nullopt)
      : fixedFlushMode_(flushMode) {}
  ~ZuFileTracing() override;

  ZuStatus open(const char* settings) override;

  // What a failed write had buffered is lost. After a failed step to the next file, everything is.
  ZuStatus write(const char* text, size_t length) override;

  // These two never fail.
  ZuStatus close() override;
  ZuStatus flush() override;

  void continueInChild() override;

  // Step to the next file, and close the current one. They take no lock.
  ZuStatus openFile();
  ZuStatus closeFile();

 private:
  ZuStatus configure(WriterSettings& settings);
  bool append(std::string_view text);
  bool drain();

  ZuCriticalSection lock_;
  FileRing ring_;
  LogFile file_;
  const std::optional<FlushMode> fixedFlushMode_;
  FlushMode flushMode_ = FlushMode::WhenFull;
  uint32_t maxBytes_ = 0;
  uint64_t bytesInFile_ = 0;

  // Not the buffer of a stdio stream, which a child process would write out again when it exits.
  size_t buffered_ = 0;
  RamPtr<char[]> buffer_;
};

}  // namespace zu
