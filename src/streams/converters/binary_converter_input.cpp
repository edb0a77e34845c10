#include "streams/converters/binary_converter_input.h"

#include <algorithm>

#include "foundation/errors/error_keeper.h"
#include "foundation/text/hex.h"
#include "streams/byte_spans.h"

namespace zu {
namespace {

ZuStatus decodeHex(BinaryType type, uint8_t* bytes, const void* text, size_t count) {
  const ZuStatus status = type == BinaryType::Hex
                              ? dehexify(bytes, static_cast<const char*>(text), 2 * count)
                              : wideDehexify(bytes, static_cast<const char16_t*>(text), 2 * count);
  if (succeeded(status)) return status;
  // A list that keeps only its first error may end with another.
  ZuError* error = ZuErrorKeeper::getLastError();
  if (error && error->number() == Message::InvalidHexDigit) {
    error->setSqlState(SqlState::InvalidCharacterValue);
  }
  return status;
}

}  // namespace

ZuStatus ZuBinaryConverterInput::init() {
  startValue(type());
  return ZuStatus::Success;
}

ZuStatus ZuBinaryConverterInput::reset(ZuDataSource* source, ZuDataSink* sink, BinaryType type) {
  return startValue(type, source, sink);
}

ZuStatus ZuBinaryConverterInput::convert() { return convertPart(); }

PumpingConverter::Route ZuBinaryConverterInput::chooseRoute(const OutputBuffer& output) const {
  if (type() == BinaryType::Bytes) return output.inPlace() ? Route::ReadCopies : Route::PassPieces;
  return singlePass() && output.isLast() ? Route::ReadCopies : Route::ReadPieces;
}

Progress ZuBinaryConverterInput::fillBuffer(OutputBuffer& output, Ending ending) {
  std::span<uint8_t> room = output.room();
  const Progress progress = produce(room, ending);
  output.advance(output.room().size() - room.size());
  if (progress == Progress::Finished) forgetPartialGroup();
  return progress;
}

Progress ZuBinaryConverterInput::transform(std::span<const uint8_t>& piece,
                                           std::span<uint8_t>& room) {
  if (carriedSize_ > 0) {
    carry(piece);
    std::span<const uint8_t> group(carried_, carriedSize_);
    if (failed(decode(group, room))) return Progress::Failed;
    carriedSize_ = lengthOf(group);
  }
  if (failed(decode(piece, room))) return Progress::Failed;
  carry(piece);
  return carriedSize_ == groupSize() ? Progress::Full : Progress::Hungry;
}

void ZuBinaryConverterInput::carry(std::span<const uint8_t>& piece) {
  std::span<uint8_t> missing = std::span(carried_, groupSize()).subspan(carriedSize_);
  carriedSize_ += pour(piece, missing);
}

// As many whole groups as there is room for.
ZuStatus ZuBinaryConverterInput::decode(std::span<const uint8_t>& text,
                                        std::span<uint8_t>& room) const {
  if (type() == BinaryType::Bytes) {
    pour(text, room);
    return ZuStatus::Success;
  }
  const size_t count = std::min<size_t>(text.size() / groupSize(), room.size());
  ZU_TRY(decodeHex(type(), room.data(), text.data(), count));
  text = text.subspan(count * groupSize());
  room = room.subspan(count);
  return ZuStatus::Success;
}

}  // namespace zu
