#pragma once

#include "foundation/codepage/substitution.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "streams/converters/basic_char_converter.h"

namespace zu {

// The input converter for text, which arrives in parts that may end at any byte. Only full buffers
// are passed on, until flushSink or a single pass ends the value.
//
// When a sink's last buffer overflows, the sink is told that more remains, and the rest waits for
// resetSink and another convert.
class ZU_API ZuCharConverterInput : public BasicCharConverter {
 public:
  ZuCharConverterInput();
  ZuCharConverterInput(ZuDataSource* source, ZuDataSink* sink, CodePage from, CodePage to,
                       ReportCodePageErrors mode);

  ZuStatus init() override;
  ZuStatus reset(ZuDataSource* source, ZuDataSink* sink, CodePage from, CodePage to);
  ZuStatus reset() override;

  // Resets the source, so that the next convert reads the value's next part from it.
  using PumpingConverter::resetSource;

  ZuStatus convert() override;

  // Delivers the rest, with a substitute for a character that is cut off and with the target's
  // closing shift sequence. Does nothing in a single pass.
  using PumpingConverter::flushSink;
};

}  // namespace zu
