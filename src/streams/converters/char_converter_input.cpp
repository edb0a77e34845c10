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

ZuStatus ZuCharConverterInput::resetSource() {
  expectSource();
  return source() ? source()->reset() : ZuStatus::Success;
}

ZuStatus ZuCharConverterInput::convert() {
  return pump(output(), singlePass() ? Ending::WithSource : Ending::Later);
}

ZuStatus ZuCharConverterInput::flushSink() {
  if (singlePass()) return ZuStatus::Success;
  skipUnreadSource();
  return pump(output(), Ending::WithSource);
}

}  // namespace zu
