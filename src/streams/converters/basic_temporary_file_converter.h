#pragma once

#include <cstdint>
#include <span>

#include "foundation/codepage/substitution.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "streams/converters/character_cutter.h"
#include "streams/converters/pivot_pipeline.h"

namespace zu {

// Converts a value out of a store into the caller's buffers, or the caller's pieces into a store:
// the constructor says which. The store is borrowed, and nobody else changes it during a value. The
// text goes through ICU even between equal code pages. A value that has failed keeps failing until
// the next reset. For one thread at a time.
class ZU_API BasicTmpFileConverter : public ZuObject {
 public:
  ~BasicTmpFileConverter() override;

  // Substitutions are silent until this is called.
  void setSubstitutionMode(ReportCodePageErrors mode) { pipeline_.setSubstitutionMode(mode); }

  // Starts another value. The length is that of the input, or the capacity of an output block. An
  // output file is emptied.
  void reset(uint32_t length);

  // Reads the value's next bytes. With `terminate` they are whole characters followed by a
  // terminator, which is not counted, and a warning tells when more remains.
  ZuStatus convert(uint8_t* buffer, uint32_t size, bool terminate, int32_t* written, bool* more);

  // Appends a piece, which may end at any byte; *total is all that the store has got of the value.
  // A block that is too small is a failure, with the warning of truncation.
  ZuStatus convert(const uint8_t* data, uint32_t length, int32_t* total);

  // Ends a value that was appended: adds a substitute for a character that is cut off, and the
  // target's closing shift sequence.
  ZuStatus flush(int32_t* total);

 protected:
  enum class Direction { Input, Output };

  BasicTmpFileConverter(Direction direction, uint32_t length, CodePage from, CodePage to);

  // The input from an offset on, as much as the store has in one piece; nothing after its end.
  virtual ZuStatus expose(uint32_t offset, std::span<const uint8_t>* window) = 0;
  virtual uint32_t inputSize() const { return length_; }

  virtual ZuStatus store(uint32_t offset, std::span<const uint8_t> bytes) = 0;
  virtual ZuStatus emptyStore() = 0;

  uint32_t length() const { return length_; }
  bool hasFixedWidths() const;

  // The bytes that are still to be read, if the characters are the shortest that the source has and
  // become the longest that the target has.
  uint64_t estimateRest();

 private:
  ZuStatus prepare(Direction direction);
  Progress produce(std::span<uint8_t>& room);
  ZuStatus storeOutput(int32_t* total);
  ZuStatus storeParts();

  const Direction direction_;
  const CodePage from_;
  const CodePage to_;
  uint32_t length_;
  uint32_t offset_ = 0;  // the bytes of the store that were exposed, or written
  bool isStarted_ = false;
  PivotPipeline pipeline_;
  CharacterCutter cutter_;
};

}  // namespace zu
