#pragma once

#include <cstdint>
#include <span>

#include "foundation/codepage/substitution.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/basic_char_converter.h"

namespace zu {

// The output converter for text. With `terminate`, a sink's last buffer gets a terminator and does
// not end inside a character, except in UTF-8 that is only copied. A buffer that is too small for
// the next character is delivered empty.
class ZU_API ZuCharConverter : public BasicCharConverter {
 public:
  ZuCharConverter();
  ZuCharConverter(ZuDataSource* source, ZuDataSink* sink, CodePage from, CodePage to,
                  bool terminate, ReportCodePageErrors mode);

  // When the code pages differ, these two already take the source's first piece.
  ZuStatus init() override;
  ZuStatus reset(ZuDataSource* source, ZuDataSink* sink, CodePage from, CodePage to,
                 bool terminate);

  ZuStatus reset() override;
  ZuStatus convert() override;

  void calculateSinkBytes(uint32_t bytes, uint32_t characters) override;
  ZuStatus calculateSinkBytes(ZuTmpFileSink* cacheSink, ZuTmpFileSource* cacheSource,
                              ZuDataSource** oldSource) override;

 private:
  std::span<uint8_t> usablePart(std::span<uint8_t> room) const override;
};

}  // namespace zu
