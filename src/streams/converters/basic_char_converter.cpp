#include "streams/converters/basic_char_converter.h"

#include "streams/byte_spans.h"

namespace zu {
namespace {

constexpr uint32_t kOwnBufferSize = 4096;

}  // namespace

BasicCharConverter::BasicCharConverter(ZuDataSource* source, ZuDataSink* sink, Settings settings,
                                       ReportCodePageErrors mode)
    : ZuDataConverter(source, sink), settings_(settings), output_(kOwnBufferSize) {
  pipeline_.setSubstitutionMode(mode);
}

BasicCharConverter::~BasicCharConverter() = default;

ZuStatus BasicCharConverter::resetSink() { return output_.open(sink()); }

ZuStatus BasicCharConverter::prepareToCache() {
  pipeline_.close();
  cutter_.close();
  return ZuStatus::Success;
}

ZuStatus BasicCharConverter::startValue(Settings settings) {
  settings_ = settings;
  setSinglePass(false);
  expectSource();
  ZU_TRY(pipeline_.open(settings.from, settings.to, Shortcuts::Taken, cache_));
  if (!settings.terminate) {
    cutter_.close();
  } else if (failed(cutter_.open(settings.to, pipeline_.isVerbatim(), cache_))) {
    pipeline_.abandon();
    return ZuStatus::Failure;
  }
  return ZuStatus::Success;
}

ZuStatus BasicCharConverter::startValue(Settings settings, ZuDataSource* source, ZuDataSink* sink) {
  ZU_TRY(startValue(settings));
  replaceEnds(source, sink);
  return resetSink();
}

ZuStatus BasicCharConverter::restartValue() {
  pipeline_.abandon();
  if (source()) ZU_TRY(source()->reset());
  if (sink()) ZU_TRY(sink()->reset());
  ZU_TRY(resetSink());
  return startValue(settings_);
}

void BasicCharConverter::expectSource() {
  pipeline_.dropInput();
  reading_ = Reading::NotStarted;
  isComplete_ = false;
}

void BasicCharConverter::skipUnreadSource() {
  if (reading_ == Reading::NotStarted) reading_ = Reading::Exhausted;
}

ZuStatus BasicCharConverter::readAhead() {
  return source() && !pipeline_.isVerbatim() ? feedPiece() : ZuStatus::Success;
}

CharacterSizes BasicCharConverter::targetSizes() const {
  return settings_.terminate ? cutter_.sizes() : pipeline_.targetSizes();
}

ZuStatus BasicCharConverter::pump(OutputBuffer& output, Ending ending) {
  ZU_TRY(pipeline_.check());
  if (!output.isOpen()) {
    if (output.isLast() || isComplete_) return ZuStatus::Success;
    ZU_TRY(output.open(sink()));
  }
  if (!source()) skipUnreadSource();
  if (reading_ == Reading::NotStarted && pipeline_.isVerbatim() && singlePass() &&
      output.isLast()) {
    reading_ = Reading::Copies;
  }

  const bool passesPieces = pipeline_.isVerbatim() && !output.inPlace();
  const ZuStatus status = passesPieces ? passPieces(output, ending) : fillBuffers(output, ending);
  if (failed(status)) pipeline_.abandon();
  pipeline_.reportSubstitutions();
  return status;
}

ZuStatus BasicCharConverter::passPieces(OutputBuffer& output, Ending ending) {
  do {
    std::span<const uint8_t> piece;
    if (reading_ != Reading::Exhausted) ZU_TRY(readPiece(piece));
    isComplete_ = reading_ == Reading::Exhausted && ending == Ending::WithSource;
    if (!piece.empty() || isComplete_) ZU_TRY(output.pass(piece, !isComplete_));
    countDelivered(lengthOf(piece));
  } while (reading_ != Reading::Exhausted);
  return ZuStatus::Success;
}

ZuStatus BasicCharConverter::fillBuffers(OutputBuffer& output, Ending ending) {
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

Progress BasicCharConverter::fillBuffer(OutputBuffer& output, Ending ending) {
  std::span<uint8_t> room = output.isLast() ? usablePart(output.room()) : output.room();
  const size_t size = room.size();
  const Progress progress =
      cutter_.fill(room, settings_.terminate && output.isLast(),
                   [&](std::span<uint8_t>& rest) { return produce(rest, ending); });
  output.advance(size - room.size());
  return progress;
}

Progress BasicCharConverter::produce(std::span<uint8_t>& room, Ending ending) {
  for (;;) {
    const Progress progress = pipeline_.convert(room);
    if (progress != Progress::Hungry) return progress;
    if (reading_ == Reading::Exhausted) {
      if (ending == Ending::Later) return Progress::Hungry;
      pipeline_.endInput();
    } else if (reading_ == Reading::Copies) {
      if (failed(readCopy(room))) return Progress::Failed;
      if (reading_ != Reading::Exhausted && room.empty()) return Progress::Full;
    } else if (failed(feedPiece())) {
      return Progress::Failed;
    }
  }
}

ZuStatus BasicCharConverter::readPiece(std::span<const uint8_t>& piece) {
  const void* data = nullptr;
  uint32_t length = 0;
  bool more = false;
  ZU_TRY(source()->getData(&data, &length, &more));
  piece = bytesAt(data, length);
  reading_ = more ? Reading::Pieces : Reading::Exhausted;
  return ZuStatus::Success;
}

ZuStatus BasicCharConverter::readCopy(std::span<uint8_t>& room) {
  uint32_t got = 0;
  bool more = false;
  ZU_TRY(source()->getData(room.data(), lengthOf(room), &got, &more));
  room = room.subspan(got);
  if (!more) reading_ = Reading::Exhausted;
  return ZuStatus::Success;
}

ZuStatus BasicCharConverter::feedPiece() {
  std::span<const uint8_t> piece;
  ZU_TRY(readPiece(piece));
  pipeline_.feed(piece);
  return ZuStatus::Success;
}

}  // namespace zu
