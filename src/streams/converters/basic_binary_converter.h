#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/status.h"
#include "streams/converters/pumping_converter.h"

namespace zu {

// The form of a binary value on the application's side.
enum class BinaryType : int32_t {
  Bytes = 0,
  Hex = 1,      // two 8-bit digits for each byte
  WideHex = 2,  // two UTF-16 digits, in the machine's byte order, for each byte
};

// What the two binary converters share. A value that has failed keeps failing until the next reset.
class ZU_API BasicBinaryConverter : public PumpingConverter {
 public:
  ZuStatus reset() override;

  BinaryType type() const { return type_; }

 protected:
  // A group is what stands for one byte.
  static constexpr uint32_t kLargestGroup = 2 * sizeof(char16_t);
  uint32_t groupSize() const { return 1U << toNumber(type_); }

  BasicBinaryConverter(ZuDataSource* source, ZuDataSink* sink, BinaryType type);

  // Each starts a value: on the ends as they are, and on new ones.
  void startValue(BinaryType type);
  ZuStatus startValue(BinaryType type, ZuDataSource* source, ZuDataSink* sink);

  void setType(BinaryType type) { type_ = type; }
  void abandon() { hasFailed_ = true; }

  void expectSource() override;
  ZuStatus pump(OutputBuffer& output, Ending ending) override;

  // Reads and transforms until the room or the source is at its end. The room shrinks.
  Progress produce(std::span<uint8_t>& room, Ending ending);

 private:
  // Works off the piece, which may lie at the start of the room. Gives Hungry once that is done.
  virtual Progress transform(std::span<const uint8_t>& piece, std::span<uint8_t>& room) = 0;

  // The part of the room into which the source may copy a piece.
  virtual std::span<uint8_t> placeForPiece(std::span<uint8_t> room) const = 0;

  virtual void forgetPartialGroup() = 0;

  ZuStatus copyPiece(std::span<uint8_t> place);

  BinaryType type_;
  std::span<const uint8_t> piece_;
  uint8_t lookahead_[1] = {};
  bool hasFailed_ = false;
};

}  // namespace zu
