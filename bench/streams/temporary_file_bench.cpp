/*
 * Moves 1 GiB through ZuTmpFileSink and ZuTmpFileSource and checks how far the resident memory
 * rose meanwhile. The peak is reset first, so that earlier benchmarks in the process do not count,
 * and is then read as VmHWM and held against the VmRSS from before.
 */
#include <fstream>
#include <string>
#include <vector>

#include "streams/temporary_file_sink.h"
#include "streams/temporary_file_source.h"
#include "support/comparison.h"

namespace zu::bench {
namespace {

constexpr uint32_t kValueSize = 1U << 30;
constexpr uint32_t kBufferSize = 64 * 1024;
constexpr uint32_t kPieceSize = 50'000;
constexpr double kAllowedKilobytes = 2048;

// A figure of /proc/self/status.
double kilobytesOf(const std::string& name) {
  std::ifstream status("/proc/self/status");
  // Leaves the stream just after the name, where the number follows. An unknown name runs to the
  // end, and the read below fails.
  for (std::string word; status >> word && word != name;) {
  }
  double kilobytes = 0;
  require(static_cast<bool>(status >> kilobytes));
  return kilobytes;
}

// Makes the peak of the resident memory start again from its present size.
void forgetPeak() {
  std::ofstream control("/proc/self/clear_refs");
  require(static_cast<bool>(control << "5" << std::flush));
}

void moveValue() {
  ZuTmpFileSink sink(kBufferSize);
  // Pieces of 50,000 bytes do not divide the 65,536 of a buffer, so writes also cross its borders.
  // The total is 21,475 pieces, or 1,073,750,000 bytes.
  const std::vector<uint8_t> piece(kPieceSize, 'x');
  while (sink.total() < kValueSize) require(sink.writeData(piece.data(), kPieceSize, true));
  require(sink.writeData(nullptr, 0, false));

  ZuTmpFileSource source;
  require(sink.getDataSource(&source));
  uint32_t total = 0;
  for (bool more = true; more;) {
    const void* data = nullptr;
    uint32_t length = 0;
    require(source.getData(&data, &length, &more));
    total += length;
  }
  require(total == sink.total());
}

ZU_COMPARISON(MemoryFor1GBThroughATemporaryFile) {
  forgetPeak();
  const double before = kilobytesOf("VmRSS:");
  moveValue();
  report(state, kilobytesOf("VmHWM:") - before, "allowance", kAllowedKilobytes, "KB", atMost(1));
}

}  // namespace
}  // namespace zu::bench
