#include "streams/converters/simple_char_converter.h"

#include "streams/byte_spans.h"

namespace zu {

ZuSimpleCharConverter::ZuSimpleCharConverter(ZuDataSink* sink, CodePage codePage, bool terminate)
    : BasicCharConverter(nullptr, sink, {codePage, codePage, terminate},
                         ReportCodePageErrors::Never) {}

ZuStatus ZuSimpleCharConverter::init() { return startValue(settings()); }

ZuStatus ZuSimpleCharConverter::reset(const void* data, uint32_t length, ZuDataSink* sink,
                                      CodePage codePage, bool terminate) {
  ZU_TRY(startValue({codePage, codePage, terminate}, nullptr, sink));
  pipeline().feed(bytesAt(data, length));
  return ZuStatus::Success;
}

ZuStatus ZuSimpleCharConverter::reset() { return failConversion(); }

ZuStatus ZuSimpleCharConverter::resetSink() { return output().openInPlace(sink()); }

ZuStatus ZuSimpleCharConverter::convert() {
  ZU_TRY(pump(output(), Ending::WithSource));
  if (isComplete()) setSinkBytes(0);
  return ZuStatus::Success;
}

void ZuSimpleCharConverter::calculateSinkBytes(uint32_t bytes, uint32_t) { setSinkBytes(bytes); }

}  // namespace zu
