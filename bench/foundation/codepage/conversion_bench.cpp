/*
 * Times xoCpgToCpg on a text of 64 MiB against the same conversion by ICU alone, and allows it 1.2
 * times ICU's time. The converters, the source and the target are shared by both sides and made
 * before the clock starts.
 */
#include <string>
#include <string_view>

#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/unicode.h"
#include "support/comparison.h"
#include "support/icu_loop.h"

namespace zu::bench {
namespace {

constexpr size_t kSourceSize = size_t{64} << 20;

void compareWithIcu(benchmark::State& state, CodePage sourceCodePage, CodePage targetCodePage,
                    std::string_view sample) {
  const IcuConverter from = openConverter(sourceCodePage);
  const IcuConverter to = openConverter(targetCodePage);
  std::string source;
  while (source.size() < kSourceSize) source += sample;
  // Twice the source is ample: 0xE9 grows to two bytes in UTF-8 and 0x80 to three, but the ASCII
  // around them stays at one. The 128 MiB still fit the int32_t sizes.
  std::string target(2 * source.size(), '\0');

  const auto ours = [&] {
    int32_t written = 0;
    int32_t consumed = 0;
    require(xoCpgToCpg(target.data(), static_cast<int32_t>(target.size()), source.data(),
                       static_cast<int32_t>(source.size()), &written, &consumed, from.get(),
                       to.get()) == ZuConvertReturn::Ok);
  };
  const auto icu = [&] { convertWithIcu(from.get(), to.get(), source, target); };
  compare(state, timed(ours), "bare ICU loop", timed(icu), atMost(1.2));
}

ZU_COMPARISON(CpgToCpgWindows1252ToUtf8Of64MB) {
  compareWithIcu(state, CodePage{2252}, CodePage::Utf8, "D\xE9j\xE0 vu, at a price of 5 \x80. ");
}

ZU_COMPARISON(CpgToCpgUtf8ToShiftJisOf64MB) {
  compareWithIcu(state, CodePage::Utf8, CodePage{2024}, "ODBC 日本語のテキスト and 漢字. ");
}

}  // namespace
}  // namespace zu::bench
