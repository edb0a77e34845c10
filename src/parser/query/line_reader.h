#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/os/file.h"
#include "foundation/secrets/scrambler.h"
#include "foundation/text/string.h"

namespace zu {

// Reads a text file line by line through one buffer. Only '\n' ends a line, and a line that does
// not fit the buffer comes in pieces. Offsets count bytes from the start of the file.
class ZU_API ZuFileByLine : public ZuObject {
 public:
  // The capacity is more than 4. Opening resets all settings.
  ZuStatus openFile(const char* path, uint32_t capacity);

  // The file is closed even when this fails.
  ZuStatus closeFile();

  bool isOpen() const { return file_.isOpen(); }
  const ZuSubString& path() const { return path_; }

  // The view is valid until the next call. At the end of the file it is empty and atEnd() is true.
  ZuStatus getNextLine(ZuSubString& line);
  ZuStatus getNextNonBlankLine(ZuSubString& line);

  // Makes the current line the next one.
  void ungetLine();
  void setNextLineOffset(uint32_t offset) { state_.request = offset; }

  // Whether a line includes its '\n', as it does at first.
  void setKeepTerminator(bool keep) { state_.keepTerminator = keep; }
  void setScrambleMethod(ScrambleMethod method) { state_.method = method; }

  // Where the current line starts, and where the one after it does.
  uint32_t lineOffset() const { return state_.lineOffset; }
  uint32_t lineEndOffset() const { return state_.bufferOffset + state_.position; }

  // How far into the file lines have been handed out.
  uint32_t highWaterOffset() const { return state_.highWater; }

  // False for a piece of a line that goes on.
  bool isLineComplete() const { return state_.lineComplete; }
  bool atEnd() const { return state_.atEnd; }

 private:
  struct State {
    uint32_t bufferOffset = 0;
    uint32_t position = 0;  // of the first unread byte in the buffer
    std::optional<uint32_t> request;
    uint32_t lineOffset = 0;
    uint32_t highWater = 0;
    uint32_t previousHighWater = 0;
    bool keepTerminator = true;
    bool lineComplete = false;
    bool atEnd = false;
    ScrambleMethod method = ScrambleMethod::None;
  };

  std::string_view unread() const { return buffer_.view().substr(state_.position); }
  uint32_t freeRoom() const;
  void moveTo(uint32_t offset);
  ZuStatus refill();
  std::string_view takeLine(size_t newline);

  FileDescriptor file_;
  ZuString path_;
  ZuString buffer_;
  ZuString descrambled_;
  State state_{};
};

// True for a line that holds nothing but white space.
constexpr bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

}  // namespace zu
