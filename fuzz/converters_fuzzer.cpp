// However a value is split into pieces and buffers, the converters give the same output.
// The input is a byte each for the two code pages and the sizes of pieces and buffers, then the
// value.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/errors/error_keeper.h"
#include "streams/converters/binary_converter_input.h"
#include "streams/converters/char_converter.h"
#include "streams/converters/char_converter_input.h"
#include "streams/memory_sink.h"
#include "streams/memory_source.h"
#include "support.h"

namespace zu::fuzz {
namespace {

// Latin-1, windows-1252, Shift-JIS, EUC-JP, GB18030, EBCDIC without and with shifts, ISO-2022-JP,
// UTF-8, UTF-16 in both orders, and UTF-32.
constexpr std::array kCodePages{4,          2252, 2024, 18,   114,  2028,
                                2000000930, 39,   106,  1013, 1014, 1018};

constexpr size_t kHeaderSize = 4;
constexpr uint32_t kLargestSize = 16;

struct Job {
  CodePage from;
  CodePage to;
  uint32_t pieceSize;
  uint32_t bufferSize;
  std::span<const uint8_t> value;
};

ZuDataSource* sourceOf(std::span<const uint8_t> value, uint32_t pieceSize) {
  auto* source = new ZuMultiMemorySource(pieceSize);
  require(succeeded(source->append(value.data(), value.size())));
  return source;
}

std::string contentsOf(const ZuMultiMemorySink& sink) {
  std::string output(sink.total(), '\0');
  require(succeeded(sink.contents().read(0, output.data(), output.size())));
  return output;
}

// Terminated buffers. One that was too small for a character is followed by a larger one.
std::string fetch(const Job& job, uint32_t pieceSize, uint32_t bufferSize) {
  auto* sink = new ZuMemorySink;
  ZuCharConverter converter;
  require(succeeded(converter.reset(sourceOf(job.value, pieceSize), sink, job.from, job.to, true)));
  std::string output;
  std::vector<char> buffer;
  do {
    buffer = std::vector<char>(bufferSize + (sink->written() == 0 ? buffer.size() : 0));
    sink->setBuffer(buffer.data(), buffer.size());
    require(succeeded(converter.resetSink()) && succeeded(converter.convert()));
    output.append(buffer.data(), sink->written());
  } while (sink->truncated());
  return output;
}

std::string put(const Job& job) {
  auto* sink = new ZuMultiMemorySink(job.bufferSize);
  ZuCharConverterInput converter;
  require(succeeded(converter.reset(sourceOf(job.value, job.pieceSize), sink, job.from, job.to)));
  require(succeeded(converter.convert()) && succeeded(converter.flushSink()));
  return contentsOf(*sink);
}

// Nothing for a value with a bad digit.
std::optional<std::string> putHex(const Job& job, BinaryType type, uint32_t pieceSize) {
  const ScopedErrorList errors;
  auto* sink = new ZuMultiMemorySink(job.bufferSize);
  ZuBinaryConverterInput converter(sourceOf(job.value, pieceSize), sink, type);
  if (succeeded(converter.convert()) && succeeded(converter.flushSink())) return contentsOf(*sink);
  require(ZuErrorKeeper::getLastErrorNumber() == Message::InvalidHexDigit);
  return std::nullopt;
}

void check(std::span<const uint8_t> input) {
  if (input.size() < kHeaderSize) return;
  const Job job{CodePage{kCodePages[input[0] % kCodePages.size()]},
                CodePage{kCodePages[input[1] % kCodePages.size()]}, 1 + input[2] % kLargestSize,
                1 + input[3] % kLargestSize, input.subspan(kHeaderSize)};
  const std::string whole = fetch(job, input.size(), kLargestSize * input.size());
  require(fetch(job, job.pieceSize, job.bufferSize) == whole);
  require(put(job) == whole);
  for (const BinaryType type : {BinaryType::Hex, BinaryType::WideHex}) {
    require(putHex(job, type, job.pieceSize) == putHex(job, type, input.size()));
  }
}

}  // namespace
}  // namespace zu::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zu::fuzz::check({data, size});
  return 0;
}
