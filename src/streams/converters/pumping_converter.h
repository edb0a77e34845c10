#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/output_buffer.h"
#include "streams/converters/progress.h"
#include "streams/data_converter.h"

namespace zu {

// A converter's dealings with its ends: it reads the source, and takes and delivers the sink's
// buffers. A subclass says what goes into a buffer.
class ZU_API PumpingConverter : public ZuDataConverter {
 public:
  ~PumpingConverter() override;

  ZuStatus resetSink() override;

 protected:
  // Whether the value ends when the source is exhausted, or goes on with the next arrival.
  enum class Ending { WithSource, Later };

  // A source is read to its end in the way in which it was begun.
  enum class Route {
    ReadPieces,  // the source lends its pieces
    ReadCopies,  // the source copies into the buffer
    PassPieces,  // its pieces go to a sink that is written by copy, and no buffer is filled
  };

  PumpingConverter(ZuDataSource* source, ZuDataSink* sink, uint32_t ownBufferSize);

  // Resets both ends, and takes the sink's first buffer.
  ZuStatus resetEnds();

  // The next piece is the source's first.
  virtual void expectSource();

  // Moves data until the source is exhausted or the last buffer is full.
  virtual ZuStatus pump(OutputBuffer& output, Ending ending);

  // The three steps of an input value, which arrives in parts. A single pass ends the value with
  // its part, and leaves nothing to flush.
  ZuStatus resetSource();
  ZuStatus convertPart();
  ZuStatus flushSink();

  // The second shrinks the room by what it has read.
  ZuStatus readPiece(std::span<const uint8_t>& piece);
  ZuStatus readCopy(std::span<uint8_t>& room);

  OutputBuffer& output() { return output_; }
  bool readsCopies() const { return readsCopies_; }
  bool isExhausted() const { return reading_ == Reading::Exhausted; }

  // Whether the sink has been told that the value has ended.
  bool isComplete() const { return isComplete_; }

 private:
  enum class Reading { NotStarted, Started, Exhausted };

  virtual Route chooseRoute(const OutputBuffer& output) const = 0;
  virtual Progress fillBuffer(OutputBuffer& output, Ending ending) = 0;

  void skipUnreadSource();
  ZuStatus passPieces(OutputBuffer& output, Ending ending);
  ZuStatus fillBuffers(OutputBuffer& output, Ending ending);

  OutputBuffer output_;
  Reading reading_ = Reading::NotStarted;
  bool readsCopies_ = false;
  bool isComplete_ = false;
};

}  // namespace zu
