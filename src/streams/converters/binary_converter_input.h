#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/basic_binary_converter.h"

namespace zu {

// The input converter for bytes, which arrive as they are or as hex text, in parts that may end
// anywhere. Only full buffers are passed on, until flushSink or a single pass ends the value; a
// last digit without a partner is then dropped.
//
// When a sink's last buffer overflows, the sink is told that more remains, and the rest waits for
// resetSink and another convert.
class ZU_API ZuBinaryConverterInput : public BasicBinaryConverter {
 public:
  explicit ZuBinaryConverterInput(ZuDataSource* source = nullptr, ZuDataSink* sink = nullptr,
                                  BinaryType type = BinaryType::Bytes)
      : BasicBinaryConverter(source, sink, type) {}

  ZuStatus init() override;

  using BasicBinaryConverter::reset;
  ZuStatus reset(ZuDataSource* source, ZuDataSink* sink, BinaryType type);

  // Resets the source, so that the next convert reads the value's next part from it.
  using PumpingConverter::resetSource;

  ZuStatus convert() override;

  // Delivers the rest. Does nothing in a single pass.
  using PumpingConverter::flushSink;

 private:
  Route chooseRoute(const OutputBuffer& output) const override;
  Progress fillBuffer(OutputBuffer& output, Ending ending) override;
  Progress transform(std::span<const uint8_t>& piece, std::span<uint8_t>& room) override;
  std::span<uint8_t> placeForPiece(std::span<uint8_t> room) const override { return room; }
  void forgetPartialGroup() override { carriedSize_ = 0; }

  void carry(std::span<const uint8_t>& piece);
  ZuStatus decode(std::span<const uint8_t>& text, std::span<uint8_t>& room) const;

  // A group that waits for its rest, or for room.
  uint8_t carried_[kLargestGroup] = {};
  uint32_t carriedSize_ = 0;
};

}  // namespace zu
