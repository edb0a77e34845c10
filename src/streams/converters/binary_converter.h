#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/basic_binary_converter.h"
#include "streams/converters/held_bytes.h"

namespace zu {

// The output converter for bytes, which it delivers as they are or as upper-case hex text. A sink's
// last buffer holds only the digits of whole bytes, and so may be delivered empty. With `terminate`
// it also gets a terminator: always after text, and after plain bytes where room is left.
//
// A sink that is not at its last buffer is told of the end of the value with an empty one.
class ZU_API ZuBinaryConverter : public BasicBinaryConverter {
 public:
  explicit ZuBinaryConverter(ZuDataSource* source = nullptr, ZuDataSink* sink = nullptr,
                             BinaryType type = BinaryType::Bytes, bool terminate = false)
      : BasicBinaryConverter(source, sink, type), terminate_(terminate) {}

  ZuStatus init() override;

  using BasicBinaryConverter::reset;
  ZuStatus reset(ZuDataSource* source, ZuDataSink* sink, BinaryType type, bool terminate);

  ZuStatus convert() override;

  void calculateSinkBytes(uint32_t bytes, uint32_t characters) override;
  ZuStatus calculateSinkBytes(ZuTmpFileSink* cacheSink, ZuTmpFileSource* cacheSource,
                              ZuDataSource** oldSource) override;

 private:
  Route chooseRoute(const OutputBuffer& output) const override;
  Progress fillBuffer(OutputBuffer& output, Ending ending) override;
  Progress transform(std::span<const uint8_t>& piece, std::span<uint8_t>& room) override;
  std::span<uint8_t> placeForPiece(std::span<uint8_t> room) const override;
  void forgetPartialGroup() override { restOfGroup_.clear(); }

  void encode(std::span<const uint8_t>& piece, std::span<uint8_t>& room) const;
  uint32_t terminatorSize() const { return groupSize() / 2; }

  bool terminate_;
  bool splitsGroups_ = false;  // because the buffer, which is not the last, is smaller than one
  HeldBytes restOfGroup_;
};

}  // namespace zu
