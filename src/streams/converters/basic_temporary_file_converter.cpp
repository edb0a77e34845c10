#include "streams/converters/basic_temporary_file_converter.h"

#include <array>

#include "foundation/codepage/conversion_result.h"
#include "streams/byte_spans.h"
#include "streams/data_converter.h"

namespace zu {
namespace {

constexpr size_t kPartSize = 2048;

// Counts are reported as signed.
constexpr uint32_t kLargestCount = INT32_MAX;

}  // namespace

BasicTmpFileConverter::BasicTmpFileConverter(Direction direction, uint32_t length, CodePage from,
                                             CodePage to)
    : direction_(direction), from_(from), to_(to), length_(length) {}

BasicTmpFileConverter::~BasicTmpFileConverter() = default;

// A store that cannot be emptied has posted the reason, and is overwritten from its start.
void BasicTmpFileConverter::reset(uint32_t length) {
  if (direction_ == Direction::Output) static_cast<void>(emptyStore());
  length_ = length;
  offset_ = 0;
  isStarted_ = false;
}

ZuStatus BasicTmpFileConverter::prepare(Direction direction) {
  if (direction != direction_) return failConversion();
  if (!isStarted_) {
    ZU_TRY(pipeline_.open(from_, to_, Shortcuts::None, nullptr));
    if (direction == Direction::Input) ZU_TRY(cutter_.open(to_, false, nullptr));
    isStarted_ = true;
  }
  return pipeline_.check();
}

ZuStatus BasicTmpFileConverter::convert(uint8_t* buffer, uint32_t size, bool terminate,
                                        int32_t* written, bool* more) {
  *written = 0;
  *more = true;
  ZU_TRY(prepare(Direction::Input));
  if (terminate && size < cutter_.sizes().min) return checkICUreturn(U_BUFFER_OVERFLOW_ERROR);

  std::span<uint8_t> room = upTo(bytesAt(buffer, size), kLargestCount);
  const Progress progress =
      cutter_.fill(room, terminate, [this](std::span<uint8_t>& rest) { return produce(rest); });
  // The window is not kept: whoever reads the store before the next call may fill it anew.
  offset_ -= static_cast<uint32_t>(pipeline_.returnPiece());
  *written = static_cast<int32_t>(room.data() - buffer);
  *more = progress != Progress::Finished;
  pipeline_.reportSubstitutions();
  if (terminate && progress == Progress::Full) return checkICUreturn(U_BUFFER_OVERFLOW_ERROR);
  return successIf(progress != Progress::Failed);
}

Progress BasicTmpFileConverter::produce(std::span<uint8_t>& room) {
  for (;;) {
    const Progress progress = pipeline_.convert(room);
    if (progress != Progress::Hungry) return progress;

    std::span<const uint8_t> window;
    if (offset_ < inputSize() && failed(expose(offset_, &window))) {
      pipeline_.abandon();
      return Progress::Failed;
    }
    window = upTo(window, inputSize() - offset_);
    offset_ += lengthOf(window);
    pipeline_.feed(window);
    if (window.empty()) pipeline_.endInput();
  }
}

bool BasicTmpFileConverter::hasFixedWidths() const {
  return pipeline_.sourceSizes().isFixed() && pipeline_.targetSizes().isFixed();
}

uint64_t BasicTmpFileConverter::estimateRest() {
  const PivotPipeline::Backlog backlog = pipeline_.backlog();
  const uint64_t unconverted = uint64_t{inputSize() - offset_} + backlog.sourceBytes;
  const uint64_t widest = pipeline_.targetSizes().max;
  return unconverted * widest / pipeline_.sourceSizes().min + backlog.units * widest +
         backlog.targetBytes + cutter_.carried();
}

ZuStatus BasicTmpFileConverter::convert(const uint8_t* data, uint32_t length, int32_t* total) {
  *total = 0;
  ZU_TRY(prepare(Direction::Output));
  pipeline_.dropInput();
  pipeline_.feed(bytesAt(data, length));
  return storeOutput(total);
}

ZuStatus BasicTmpFileConverter::flush(int32_t* total) {
  *total = 0;
  ZU_TRY(prepare(Direction::Output));
  pipeline_.endInput();
  return storeOutput(total);
}

ZuStatus BasicTmpFileConverter::storeOutput(int32_t* total) {
  const ZuStatus status = storeParts();
  pipeline_.reportSubstitutions();
  if (failed(status)) {
    pipeline_.abandon();
    return ZuStatus::Failure;
  }
  *total = static_cast<int32_t>(offset_);
  return ZuStatus::Success;
}

ZuStatus BasicTmpFileConverter::storeParts() {
  std::array<uint8_t, kPartSize> work;
  for (Progress progress = Progress::Full; progress == Progress::Full;) {
    std::span<uint8_t> room = work;
    progress = pipeline_.convert(room);
    if (progress == Progress::Failed) return ZuStatus::Failure;

    const std::span<const uint8_t> part(work.data(), room.data());
    if (part.size() > kLargestCount - offset_) return failTooLong(uint64_t{offset_} + part.size());
    if (!part.empty()) ZU_TRY(store(offset_, part));
    offset_ += lengthOf(part);
  }
  return ZuStatus::Success;
}

}  // namespace zu
