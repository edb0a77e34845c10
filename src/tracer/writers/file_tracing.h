#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "tracer/writers/file_ring.h"
#include "tracer/writers/log_file.h"
#include "tracer/writers/tracing.h"

namespace zu {

class WriterSettings;

enum class FlushMode : uint32_t { WhenFull = 0, EachRecord = 1, EachWrite = 2 };

// Writes into a ring of numbered files. A write that would take a file beyond its size goes, whole,
// into the next. Its settings are TraceFile, ODBCTraceMaxNumFiles, ODBCTraceMaxFileSize and
// ODBCTraceFlush.
//
// Other processes may write the same files at the same time: each write holds whole blocks, and is
// appended; the size of a file is what is on disk. A trace that no other process writes starts
// afresh at the first file, and a file is emptied when its turn comes. One that others write is
// joined at its newest file. A file is emptied only when no process holds it, and it was started
// before the file that comes before it in the ring.
class ZU_API ZuFileTracing : public ZuTracing {
 public:
  // A flush mode that is given here holds over the settings. Without locking, the caller must keep
  // the calls apart.
  explicit ZuFileTracing(std::optional<FlushMode> flushMode = std::nullopt,
                         Locking locking = Locking::On)
      : lock_(locking), fixedFlushMode_(flushMode) {}
  ~ZuFileTracing() override;

  ZuStatus open(const char* settings) override;

  // A block that cannot be written whole is taken back from the file, with what was buffered
  // behind it, and the rest of it is dropped: the file always ends after a whole block. After a
  // failed step to the next file, everything is lost.
  ZuStatus write(const char* text, size_t length) override;

  // Writes text that is made of whole blocks, each ending at one of the offsets given in order, in
  // one piece. Of a write that the disk takes only in part, the whole blocks that it took stay.
  ZuStatus writeBlocks(std::string_view text, std::span<const uint32_t> blockEnds);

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
  ZuStatus start();
  ZuStatus stepFor(size_t length);
  bool openShared(const char* path, const LogFile::EmptyingRule* rule);
  bool isAnotherFileShared();
  bool hasRoomFor(size_t length);
  void look();
  bool append(std::string_view text);
  bool drain();
  bool drainWholeBlocks();
  bool writeOut(std::string_view text);
  bool recoverFrom(int error);
  void endBlock();

  ZuCriticalSection lock_;
  FileRing ring_;
  LogFile file_;
  const std::optional<FlushMode> fixedFlushMode_;
  FlushMode flushMode_ = FlushMode::WhenFull;
  uint32_t maxBytes_ = 0;

  // The next file of the ring as it was when this process came to the current one, which it
  // started itself or not.
  struct stat next_ {};
  bool nextExisted_ = false;
  bool startedFile_ = false;

  // Counted from the opening of the file: all that it was given, where the block that is being
  // written starts, and how much of what has been written ends after a whole block.
  uint64_t bytesInFile_ = 0;
  uint64_t blockStart_ = 0;
  uint64_t wholeBlocks_ = 0;
  bool droppingBlock_ = false;  // the rest of one whose start could not be written

  // What other processes have written, as the file's size showed when bytesInFile_ was lookedAt_.
  uint64_t othersBytes_ = 0;
  uint64_t lookedAt_ = 0;

  // Not the buffer of a stdio stream, which a child process would write out again when it exits.
  // Its start, up to wholeBuffered_, ends after a whole block; a long block makes it grow.
  Buffer<char> buffer_;
  size_t buffered_ = 0;
  size_t wholeBuffered_ = 0;
};

}  // namespace zu
