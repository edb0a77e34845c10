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

  // A block that cannot be written whole is taken back from the file, with what was buffered
  // behind it, and the rest of it is dropped: the file always ends after a whole block. After a
  // failed step to the next file, everything is lost.
  ZuStatus write(const char* text, size_t length) override;

  // These two never fail. A flush marks the end of a block; with flush mode EachWrite, so does
  // every write.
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
  bool writeOut(std::string_view text);
  void endBlock();

  ZuCriticalSection lock_;
  FileRing ring_;
  LogFile file_;
  const std::optional<FlushMode> fixedFlushMode_;
  FlushMode flushMode_ = FlushMode::WhenFull;
  uint32_t maxBytes_ = 0;

  // Counted from the opening of the file: all that it was given, where the block that is being
  // written starts, and how much of what has been written ends after a whole block.
  uint64_t bytesInFile_ = 0;
  uint64_t blockStart_ = 0;
  uint64_t wholeBlocks_ = 0;
  bool droppingBlock_ = false;  // the rest of one whose start could not be written

  // Not the buffer of a stdio stream, which a child process would write out again when it exits.
  size_t buffered_ = 0;
  RamPtr<char[]> buffer_;
};

}  // namespace zu
