// Hands a long windows-1252 value to an application as UTF-8, in the way of repeated SQLGetData
// calls: each fills one small terminated buffer and tells how many bytes were left before it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "foundation/errors/error_keeper.h"
#include "streams/converters/char_converter.h"
#include "streams/memory_sink.h"
#include "streams/temporary_file_sink.h"
#include "streams/temporary_file_source.h"

namespace {

using namespace zu;

constexpr CodePage kWindows1252{2252};
constexpr uint32_t kSpillSize = 16 * 1024;  // what a temporary-file end keeps in memory
constexpr uint32_t kApplicationBufferSize = 64 * 1024;
constexpr int kPacketCount = 10'000;

// Stands in for the network, from which the value arrives packet by packet.
ZuStatus receive(ZuTmpFileSource& value) {
  constexpr std::string_view kPacket = "Cr\xE8me br\xFBl\xE9\x65 for 7 \x80. ";
  for (int i = 0; i < kPacketCount; ++i) ZU_TRY(value.append(kPacket.data(), kPacket.size()));
  return value.done();
}

// The length of UTF-8 cannot be calculated, so the value is converted once, into the cache.
ZuStatus measure(ZuCharConverter& converter, ZuTmpFileSink& cache) {
  auto* cached = new ZuTmpFileSource;
  if (!cached) return ZuStatus::Failure;
  ZuDataSource* spare = nullptr;
  const ZuStatus status = converter.calculateSinkBytes(&cache, cached, &spare);
  delete spare;  // whichever of the two sources the converter does not hold now
  return status;
}

ZuStatus deliver(ZuCharConverter& converter, ZuMemorySink& sink) {
  for (;;) {
    const uint32_t left = converter.sinkBytes();
    ZU_TRY(converter.convert());
    std::printf("%6u bytes of the %6u that were left\n", sink.written(), left);
    if (!sink.truncated()) return ZuStatus::Success;
    ZU_TRY(sink.reset());
    ZU_TRY(converter.resetSink());
  }
}

ZuStatus fetchLongValue() {
  auto value = std::make_unique<ZuTmpFileSource>(kSpillSize);
  if (!value) return ZuStatus::Failure;
  ZU_TRY(receive(*value));

  // The converter owns its source. The sinks stay ours, and so must outlive it.
  static char buffer[kApplicationBufferSize];
  ZuMemorySink sink(buffer, sizeof buffer);
  ZuTmpFileSink cache(kSpillSize);
  sink.setNotOwned(true);
  cache.setNotOwned(true);
  ZuCharConverter converter(value.release(), &sink, kWindows1252, CodePage::Utf8,
                            /*terminate=*/true, ReportCodePageErrors::Warning);
  ZU_TRY(converter.init());
  ZU_TRY(measure(converter, cache));
  return deliver(converter, sink);
}

}  // namespace

int main() {
  // Whatever goes wrong is posted on the thread's error list; a driver has one for each handle.
  ScopedErrorList errors;
  const ZuStatus status = fetchLongValue();
  for (ZuError* error : errors.list()) std::fprintf(stderr, "%s\n", error->getErrorText());
  return succeeded(status) ? EXIT_SUCCESS : EXIT_FAILURE;
}
