#include "streams/converters/basic_binary_converter.h"

namespace zu {
namespace {

constexpr uint32_t kOwnBufferSize = 16384;

}  // namespace

BasicBinaryConverter::BasicBinaryConverter(ZuDataSource* source, ZuDataSink* sink, BinaryType type)
    : PumpingConverter(source, sink, kOwnBufferSize), type_(type) {}

ZuStatus BasicBinaryConverter::reset() {
  abandon();
  ZU_TRY(resetEnds());
  startValue(type_);
  return ZuStatus::Success;
}

void BasicBinaryConverter::startValue(BinaryType type) {
  type_ = type;
  hasFailed_ = false;
  setSinglePass(false);
  expectSource();
  forgetPartialGroup();
}

ZuStatus BasicBinaryConverter::startValue(BinaryType type, ZuDataSource* source, ZuDataSink* sink) {
  startValue(type);
  replaceEnds(source, sink);
  return resetSink();
}

void BasicBinaryConverter::expectSource() {
  piece_ = {};
  PumpingConverter::expectSource();
}

ZuStatus BasicBinaryConverter::pump(OutputBuffer& output, Ending ending) {
  if (hasFailed_) return failConversion();
  hasFailed_ = failed(PumpingConverter::pump(output, ending));
  return successIf(!hasFailed_);
}

Progress BasicBinaryConverter::produce(std::span<uint8_t>& room, Ending ending) {
  for (;;) {
    const Progress progress = transform(piece_, room);
    if (progress != Progress::Hungry) return progress;
    if (isExhausted()) return ending == Ending::Later ? Progress::Hungry : Progress::Finished;
    const ZuStatus status = readsCopies() ? copyPiece(placeForPiece(room)) : readPiece(piece_);
    if (failed(status)) return Progress::Failed;
  }
}

// Where the buffer has no place left, one more byte tells whether the value goes on.
ZuStatus BasicBinaryConverter::copyPiece(std::span<uint8_t> place) {
  if (place.empty()) place = lookahead_;
  std::span<uint8_t> unused = place;
  ZU_TRY(readCopy(unused));
  piece_ = place.first(place.size() - unused.size());
  return ZuStatus::Success;
}

}  // namespace zu
