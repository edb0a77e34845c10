#include "streams/converters/pumping_converter.h"

#include "streams/byte_spans.h"

namespace zu {

PumpingConverter::PumpingConverter(ZuDataSource* source, ZuDataSink* sink, uint32_t ownBufferSize)
    : ZuDataConverter(source, sink), output_(ownBufferSize) {}

PumpingConverter::~PumpingConverter() = default;

ZuStatus PumpingConverter::resetSink() { return output_.open(sink()); }

ZuStatus PumpingConverter::resetEnds() {
  if (source()) ZU_TRY(source()->reset());
  if (sink()) ZU_TRY(sink()->reset());
  return resetSink();
}

void PumpingConverter::expectSource() {
  reading_ = Reading::NotStarted;
  readsCopies_ = false;
  isComplete_ = false;
}

void PumpingConverter::skipUnreadSource() {
  if (reading_ == Reading::NotStarted) reading_ = Reading::Exhausted;
}

ZuStatus PumpingConverter::pump(OutputBuffer& output, Ending ending) {
  if (!output.isOpen()) {
    if (output.isLast() || isComplete_) return ZuStatus::Success;
    ZU_TRY(output.open(sink()));
  }
  if (!source()) skipUnreadSource();
  const Route route = chooseRoute(output);
  if (reading_ == Reading::NotStarted) readsCopies_ = route == Route::ReadCopies;
  return route == Route::PassPieces ? passPieces(output, ending) : fillBuffers(output, ending);
}

ZuStatus PumpingConverter::resetSource() {
  expectSource();
  return source() ? source()->reset() : ZuStatus::Success;
}

ZuStatus PumpingConverter::convertPart() {
  return pump(output_, singlePass() ? Ending::WithSource : Ending::Later);
}

ZuStatus PumpingConverter::flushSink() {
  if (singlePass()) return ZuStatus::Success;
  skipUnreadSource();
  return pump(output_, Ending::WithSource);
}

ZuStatus PumpingConverter::readPiece(std::span<const uint8_t>& piece) {
  const void* data = nullptr;
  uint32_t length = 0;
  bool more = false;
  ZU_TRY(source()->getData(&data, &length, &more));
  piece = bytesAt(data, length);
  reading_ = more ? Reading::Started : Reading::Exhausted;
  return ZuStatus::Success;
}

ZuStatus PumpingConverter::readCopy(std::span<uint8_t>& room) {
  uint32_t got = 0;
  bool more = false;
  ZU_TRY(source()->getData(room.data(), lengthOf(room), &got, &more));
  room = room.subspan(got);
  reading_ = more ? Reading::Started : Reading::Exhausted;
  return ZuStatus::Success;
}

ZuStatus PumpingConverter::passPieces(OutputBuffer& output, Ending ending) {
  do {
    std::span<const uint8_t> piece;
    if (!isExhausted()) ZU_TRY(readPiece(piece));
    isComplete_ = isExhausted() && ending == Ending::WithSource;
    if (!piece.empty() || isComplete_) ZU_TRY(output.pass(piece, !isComplete_));
    countDelivered(lengthOf(piece));
  } while (!isExhausted());
  return ZuStatus::Success;
}

ZuStatus PumpingConverter::fillBuffers(OutputBuffer& output, Ending ending) {
  while (output.isOpen()) {
    const Progress progress = fillBuffer(output, ending);
    if (progress == Progress::Failed) return ZuStatus::Failure;
    // A last buffer waits even when it is full: only what comes next tells whether it was enough.
    if (progress == Progress::Hungry && (output.isLast() || !output.room().empty())) break;
    isComplete_ = progress == Progress::Finished;
    countDelivered(output.used());
    ZU_TRY(output.deliver(!isComplete_));
  }
  return ZuStatus::Success;
}

}  // namespace zu
