/*
 * Times ZuCharConverter between a memory source and a memory sink, with one large buffer or with
 * many of 4 KiB. The caller drives it: it gives the sink a buffer, resets the sink, converts, and
 * repeats this while the sink says that the output was truncated. The peer is a bare ICU loop, or
 * memcpy if both code pages are equal.
 */
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/codepage/icu_converter.h"
#include "streams/converters/char_converter.h"
#include "streams/memory_sink.h"
#include "streams/memory_source.h"
#include "support/comparison.h"
#include "support/icu_loop.h"

namespace zu::bench {
namespace {

constexpr size_t kValueSize = size_t{256} << 20;
constexpr uint32_t kSmallBuffer = 4096;
constexpr int kRounds = 3;

struct Conversion {
  CodePage from;
  CodePage to;
  std::string_view sample;
};

constexpr Conversion kWestern{CodePage{2252}, CodePage::Utf8,
                              "D\xE9j\xE0 vu, at a price of 5 \x80. "};
constexpr Conversion kJapanese{CodePage{2024}, CodePage::Utf16BE,
                               "ODBC \x93\xFA\x96\x7B\x8C\xEA\x82\xCC and \x8A\xBF\x8E\x9A. "};
constexpr Conversion kCopy{CodePage::Utf8, CodePage::Utf8, "D\xC3\xA9j\xC3\xA0 vu. "};

// Fills the target through terminated buffers of the given size.
void convertValue(Conversion conversion, std::string_view value, std::string& target,
                  uint32_t bufferSize) {
  ZuMemorySink sink;
  // The sink is a local variable, so nobody may delete it. The source comes from new and is left
  // to the converter.
  sink.setNotOwned(true);
  ZuCharConverter converter(new ZuMemorySource(value.data(), value.size()), &sink, conversion.from,
                            conversion.to, true, ReportCodePageErrors::Warning);
  require(converter.init());
  char* place = target.data();
  do {
    sink.setBuffer(place, bufferSize);
    require(converter.resetSink());
    require(converter.convert());
    // Moves on by what was written, not by the buffer's size, which leaves no gaps: after 4,094
    // bytes in a buffer of 4,096 the next one starts at 4,094.
    place += sink.written();
  } while (sink.truncated());
}

void measure(benchmark::State& state, Conversion conversion, bool inSmallBuffers, Goal goal) {
  std::string value;
  while (value.size() < kValueSize) value += conversion.sample;
  // One byte becomes at most two in UTF-16, and the samples grow less than that in UTF-8. The
  // extra 4 KiB let a whole small buffer start even at the end of the output.
  std::string target(2 * value.size() + kSmallBuffer, '\0');
  const uint32_t bufferSize = inSmallBuffers ? kSmallBuffer : target.size();
  const Trial ours = timed([&] { convertValue(conversion, value, target, bufferSize); });

  if (conversion.from == conversion.to) {
    const auto copy = [&] { std::memcpy(target.data(), value.data(), value.size()); };
    return compare(state, ours, "memcpy", timed(copy), goal);
  }
  const IcuConverter from = openConverter(conversion.from);
  const IcuConverter to = openConverter(conversion.to);
  const auto icu = [&] { convertWithIcu(from.get(), to.get(), value, target); };
  compare(state, ours, "bare ICU loop", timed(icu), goal, kRounds);
}

ZU_COMPARISON(Windows1252ToUtf8Of256MB) { measure(state, kWestern, false, atMost(1.2)); }
// The output exceeds 256 MiB, so this makes over 65,536 passes through the loop, hence the wider
// goal.
ZU_COMPARISON(Windows1252ToUtf8In4KBBuffers) { measure(state, kWestern, true, atMost(1.5)); }
ZU_COMPARISON(ShiftJisToUtf16Of256MB) { measure(state, kJapanese, false, atMost(1.2)); }
ZU_COMPARISON(ShiftJisToUtf16In4KBBuffers) { measure(state, kJapanese, true, atMost(1.5)); }
ZU_COMPARISON(EqualCodePagesOf256MB) { measure(state, kCopy, false, atMost(1.5)); }

}  // namespace
}  // namespace zu::bench
