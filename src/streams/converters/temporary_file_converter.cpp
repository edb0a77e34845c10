#include "streams/converters/temporary_file_converter.h"

#include <algorithm>

#include "foundation/codepage/conversion_result.h"
#include "foundation/storage/temporary_store.h"
#include "streams/block_temporary_file.h"
#include "streams/byte_spans.h"
#include "streams/memory_file.h"

namespace zu {
namespace {

// Count is the type in which the store's tmpPointer tells what is available.
template <typename Count, typename Store>
ZuStatus windowOf(Store& store, uint32_t offset, std::span<const uint8_t>* window) {
  void* pointer = nullptr;
  Count available = 0;
  ZU_TRY(store.tmpPointer(offset, &pointer, &available, false));
  *window = bytesAt(pointer, available);
  return ZuStatus::Success;
}

}  // namespace

ZuTmpFileConverter::ZuTmpFileConverter(ZuTmpFile* file, uint32_t length, CodePage from, CodePage to)
    : BasicTmpFileConverter(Direction::Input, length, from, to), file_(file) {}

ZuTmpFileConverter::ZuTmpFileConverter(const uint8_t* block, uint32_t length, CodePage from,
                                       CodePage to)
    : BasicTmpFileConverter(Direction::Input, length, from, to), inputBlock_(block) {}

ZuTmpFileConverter::ZuTmpFileConverter(const MemFile* file, CodePage from, CodePage to)
    : BasicTmpFileConverter(Direction::Input, 0, from, to), memoryFile_(file) {}

ZuTmpFileConverter::ZuTmpFileConverter(CodePage from, CodePage to, ZuTmpFile* file)
    : BasicTmpFileConverter(Direction::Output, 0, from, to), file_(file) {}

ZuTmpFileConverter::ZuTmpFileConverter(CodePage from, CodePage to, uint8_t* block,
                                       uint32_t capacity)
    : BasicTmpFileConverter(Direction::Output, capacity, from, to), outputBlock_(block) {}

ZuStatus ZuTmpFileConverter::expose(uint32_t offset, std::span<const uint8_t>* window) {
  if (file_) return windowOf<uint16_t>(*file_, offset, window);
  if (memoryFile_) return memoryFile_->pieceAt(offset, window);
  *window = bytesAt(inputBlock_, length()).subspan(offset);
  return ZuStatus::Success;
}

uint32_t ZuTmpFileConverter::inputSize() const {
  return memoryFile_ ? memoryFile_->size() : length();
}

ZuStatus ZuTmpFileConverter::store(uint32_t offset, std::span<const uint8_t> bytes) {
  if (file_) return file_->tmpWrite(offset, bytes.data(), lengthOf(bytes));
  std::span<uint8_t> room = bytesAt(outputBlock_, length()).subspan(offset);
  pour(bytes, room);
  if (bytes.empty()) return ZuStatus::Success;
  static_cast<void>(checkICUreturn(U_BUFFER_OVERFLOW_ERROR));
  return ZuStatus::Failure;
}

ZuStatus ZuTmpFileConverter::emptyStore() {
  return file_ ? file_->tmpTruncate() : ZuStatus::Success;
}

ZuBlkTmpFileConverter::ZuBlkTmpFileConverter(BlkTmpFile* file, uint32_t length, CodePage from,
                                             CodePage to)
    : BasicTmpFileConverter(Direction::Input, length, from, to), file_(file) {}

ZuBlkTmpFileConverter::ZuBlkTmpFileConverter(const uint8_t* block, uint32_t length, CodePage from,
                                             CodePage to)
    : BasicTmpFileConverter(Direction::Input, length, from, to), inputBlock_(block) {}

ZuBlkTmpFileConverter::ZuBlkTmpFileConverter(CodePage from, CodePage to, BlkTmpFile* file)
    : BasicTmpFileConverter(Direction::Output, 0, from, to), file_(file) {}

ZuStatus ZuBlkTmpFileConverter::convert(uint8_t* buffer, uint32_t size, bool terminate,
                                        int32_t* written, int32_t* left) {
  bool more = false;
  ZU_TRY(convert(buffer, size, terminate, written, &more));
  if (left) *left = more ? bytesLeft() : 0;
  return ZuStatus::Success;
}

int32_t ZuBlkTmpFileConverter::bytesLeft() {
  if (!estimate_ && !hasFixedWidths()) return kLengthNotKnown;
  const uint64_t rest = estimateRest();
  return rest > INT32_MAX ? kLengthNotKnown : static_cast<int32_t>(rest);
}

ZuStatus ZuBlkTmpFileConverter::expose(uint32_t offset, std::span<const uint8_t>* window) {
  if (file_) return windowOf<uint32_t>(*file_, offset, window);
  *window = bytesAt(inputBlock_, length()).subspan(offset);
  return ZuStatus::Success;
}

uint32_t ZuBlkTmpFileConverter::inputSize() const {
  if (!file_) return length();
  return length() == 0 ? file_->size() : std::min(length(), file_->size());
}

ZuStatus ZuBlkTmpFileConverter::store(uint32_t offset, std::span<const uint8_t> bytes) {
  return file_->write(offset, bytes.data(), lengthOf(bytes));
}

ZuStatus ZuBlkTmpFileConverter::emptyStore() { return file_->clear(); }

}  // namespace zu
