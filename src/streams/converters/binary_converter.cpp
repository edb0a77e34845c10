#include "streams/converters/binary_converter.h"

#include <algorithm>

#include "foundation/core/scope_exit.h"
#include "foundation/text/hex.h"
#include "streams/byte_spans.h"
#include "streams/temporary_file_sink.h"

namespace zu {

ZuStatus ZuBinaryConverter::init() {
  startValue(type());
  return sink() && !sink()->inPlace() ? resetSink() : ZuStatus::Success;
}

ZuStatus ZuBinaryConverter::reset(ZuDataSource* source, ZuDataSink* sink, BinaryType type,
                                  bool terminate) {
  terminate_ = terminate;
  return startValue(type, source, sink);
}

ZuStatus ZuBinaryConverter::convert() {
  const bool wasComplete = isComplete();
  ZU_TRY(pump(output(), Ending::WithSource));
  if (wasComplete || !output().inPlace() || output().isLast()) return ZuStatus::Success;
  // The end of the value is told once more, with an empty buffer.
  ZU_TRY(resetSink());
  return pump(output(), Ending::WithSource);
}

void ZuBinaryConverter::calculateSinkBytes(uint32_t bytes, uint32_t) {
  announce(uint64_t{bytes} * groupSize());
}

ZuStatus ZuBinaryConverter::calculateSinkBytes(ZuTmpFileSink* cacheSink,
                                               ZuTmpFileSource* cacheSource,
                                               ZuDataSource** oldSource) {
  *oldSource = cacheSource;
  setSinkBytes(kUnknownSize);
  {
    const ScopeExit restore([this, wanted = type()] { setType(wanted); });
    setType(BinaryType::Bytes);
    OutputBuffer cache(0);
    ZU_TRY(cache.openInPlace(cacheSink));
    ZU_TRY(pump(cache, Ending::WithSource));
  }
  abandon();  // the source is spent, so only the cache can start the value again
  const uint64_t total = uint64_t{cacheSink->total()} * groupSize();
  ZU_TRY(checkTotal(total));
  ZU_TRY(cacheSink->getDataSource(cacheSource));
  announce(total);
  *oldSource = exchangeSource(cacheSource);
  return startValue(type(), cacheSource, sink());
}

PumpingConverter::Route ZuBinaryConverter::chooseRoute(const OutputBuffer& output) const {
  return singlePass() && output.isLast() ? Route::ReadCopies : Route::ReadPieces;
}

Progress ZuBinaryConverter::fillBuffer(OutputBuffer& output, Ending ending) {
  const bool terminates = terminate_ && output.isLast();
  std::span<uint8_t> room = output.room();
  if (terminates) room = room.first(room.size() - std::min(lengthOf(room), terminatorSize()));
  splitsGroups_ = !output.isLast() && room.size() < groupSize();

  const size_t size = room.size();
  const Progress progress = produce(room, ending);
  output.advance(size - room.size());

  if (terminates) {
    std::ranges::fill(upTo(output.room(), readsCopies() ? terminatorSize() : sizeof(char16_t)), 0);
  }
  // A sink that is written by copy learns of the end in a call of its own.
  const bool endsApart = progress == Progress::Finished && !output.inPlace() && output.used() > 0;
  return endsApart ? Progress::Full : progress;
}

Progress ZuBinaryConverter::transform(std::span<const uint8_t>& piece, std::span<uint8_t>& room) {
  restOfGroup_.moveTo(room);
  encode(piece, room);
  if (splitsGroups_ && !piece.empty() && !room.empty()) {
    uint8_t group[kLargestGroup];
    std::span<uint8_t> place(group, groupSize());
    encode(piece, place);
    restOfGroup_.assign({group, groupSize()});
    restOfGroup_.moveTo(room);
  }
  return piece.empty() && restOfGroup_.empty() ? Progress::Hungry : Progress::Full;
}

std::span<uint8_t> ZuBinaryConverter::placeForPiece(std::span<uint8_t> room) const {
  return room.first(room.size() / groupSize());
}

// As many whole groups as fit.
void ZuBinaryConverter::encode(std::span<const uint8_t>& piece, std::span<uint8_t>& room) const {
  const size_t count = std::min<size_t>(piece.size(), room.size() / groupSize());
  switch (type()) {
    case BinaryType::Bytes: pour(piece, room); return;
    case BinaryType::Hex: hexify(reinterpret_cast<char*>(room.data()), piece.data(), count); break;
    case BinaryType::WideHex:
      wideHexify(reinterpret_cast<char16_t*>(room.data()), piece.data(), count);
      break;
  }
  piece = piece.subspan(count);
  room = room.subspan(count * groupSize());
}

}  // namespace zu
