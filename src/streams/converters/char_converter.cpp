#include "streams/converters/char_converter.h"

#include "streams/temporary_file_sink.h"
#include "streams/temporary_file_source.h"

namespace zu {

ZuCharConverter::ZuCharConverter()
    : BasicCharConverter(nullptr, nullptr, {}, ReportCodePageErrors::Never) {}

ZuCharConverter::ZuCharConverter(ZuDataSource* source, ZuDataSink* sink, CodePage from, CodePage to,
                                 bool terminate, ReportCodePageErrors mode)
    : BasicCharConverter(source, sink, {from, to, terminate}, mode) {}

ZuStatus ZuCharConverter::init() {
  ZU_TRY(startValue(settings()));
  if (sink()) ZU_TRY(resetSink());
  return preFetch();
}

ZuStatus ZuCharConverter::reset(ZuDataSource* source, ZuDataSink* sink, CodePage from, CodePage to,
                                bool terminate) {
  ZU_TRY(startValue({from, to, terminate}, source, sink));
  return preFetch();
}

ZuStatus ZuCharConverter::reset() { return restartValue(); }

ZuStatus ZuCharConverter::convert() { return pump(output(), Ending::WithSource); }

void ZuCharConverter::calculateSinkBytes(uint32_t bytes, uint32_t characters) {
  if (pipeline().isVerbatim() && bytes != kUnknownSize) return announce(bytes);

  const CharacterSizes from = pipeline().sourceSizes();
  const CharacterSizes to = targetSizes();
  if (characters == kUnknownSize && bytes != kUnknownSize && from.isFixed()) {
    characters = bytes / from.min;
  }
  const bool isKnown = characters != kUnknownSize && to.isFixed();
  announce(isKnown ? uint64_t{characters} * to.min : kUnknownSize);
}

ZuStatus ZuCharConverter::calculateSinkBytes(ZuTmpFileSink* cacheSink, ZuTmpFileSource* cacheSource,
                                             ZuDataSource** oldSource) {
  *oldSource = cacheSource;
  setSinkBytes(kUnknownSize);
  OutputBuffer cache(0);
  ZU_TRY(cache.openInPlace(cacheSink));
  ZU_TRY(pump(cache, Ending::WithSource));
  ZU_TRY(cacheSink->getDataSource(cacheSource));
  setSinkBytes(cacheSink->total());
  *oldSource = exchangeSource(cacheSource);
  return startValue({settings().to, settings().to, settings().terminate}, cacheSource, sink());
}

// UTF-16 comes in whole units, even where it need not come in whole characters.
std::span<uint8_t> ZuCharConverter::usablePart(std::span<uint8_t> room) const {
  const bool holdsUnits = !settings().terminate && isUtf16(settings().to);
  return holdsUnits ? room.first(room.size() - room.size() % sizeof(char16_t)) : room;
}

}  // namespace zu
