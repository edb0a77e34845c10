#include "streams/converters/char_converter_input.h"

namespace zu {

ZuCharConverterInput::ZuCharConverterInput()
    : BasicCharConverter(nullptr, nullptr, {}, ReportCodePageErrors::Never) {}

ZuCharConverterInput::ZuCharConverterInput(ZuDataSource* source, ZuDataSink* sink, CodePage from,
                                           CodePage to, ReportCodePageErrors mode)
    : BasicCharConverter(source, sink, {from, to}, mode) {}

ZuStatus ZuCharConverterInput::init() {
  ZU_TRY(startValue(settings()));
  return sink() ? resetSink() : ZuStatus::Success;
}

ZuStatus ZuCharConverterInput::reset(ZuDataSource* source, ZuDataSink* sink, CodePage from,
                                     CodePage to) {
  return startValue({from, to}, source, sink);
}

ZuStatus ZuCharConverterInput::reset() { return restartValue(); }

ZuStatus ZuCharConverterInput::convert() { return convertPart(); }

}  // namespace zu
