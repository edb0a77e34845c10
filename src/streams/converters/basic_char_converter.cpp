#include "streams/converters/basic_char_converter.h"

namespace zu {
namespace {

constexpr uint32_t kOwnBufferSize = 4096;

}  // namespace

BasicCharConverter::BasicCharConverter(ZuDataSource* source, ZuDataSink* sink, Settings settings,
                                       ReportCodePageErrors mode)
    : PumpingConverter(source, sink, kOwnBufferSize), settings_(settings) {
  pipeline_.setSubstitutionMode(mode);
}

BasicCharConverter::~BasicCharConverter() = default;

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
  ZU_TRY(resetEnds());
  return startValue(settings_);
}

void BasicCharConverter::expectSource() {
  pipeline_.dropInput();
  PumpingConverter::expectSource();
}

ZuStatus BasicCharConverter::preFetch() {
  return source() && !pipeline_.isVerbatim() ? feedPiece() : ZuStatus::Success;
}

CharacterSizes BasicCharConverter::targetSizes() const {
  return settings_.terminate ? cutter_.sizes() : pipeline_.targetSizes();
}

ZuStatus BasicCharConverter::pump(OutputBuffer& output, Ending ending) {
  ZU_TRY(pipeline_.check());
  const ZuStatus status = PumpingConverter::pump(output, ending);
  if (failed(status)) pipeline_.abandon();
  pipeline_.reportSubstitutions();
  return status;
}

PumpingConverter::Route BasicCharConverter::chooseRoute(const OutputBuffer& output) const {
  if (!pipeline_.isVerbatim()) return Route::ReadPieces;
  if (!output.inPlace()) return Route::PassPieces;
  return singlePass() && output.isLast() ? Route::ReadCopies : Route::ReadPieces;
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
    if (isExhausted()) {
      if (ending == Ending::Later) return Progress::Hungry;
      pipeline_.endInput();
    } else if (readsCopies()) {
      if (failed(readCopy(room))) return Progress::Failed;
      if (!isExhausted() && room.empty()) return Progress::Full;
    } else if (failed(feedPiece())) {
      return Progress::Failed;
    }
  }
}

ZuStatus BasicCharConverter::feedPiece() {
  std::span<const uint8_t> piece;
  ZU_TRY(readPiece(piece));
  pipeline_.feed(piece);
  return ZuStatus::Success;
}

}  // namespace zu
