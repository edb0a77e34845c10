#include "foundation/storage/record_sort.h"

#include <cstring>

#include "foundation/core/posting.h"
#include "foundation/storage/pieces.h"
#include "foundation/storage/quick_sort.h"

namespace zu {
namespace {

// When memory runs short, the sort makes do with as few as these.
constexpr uint32_t kLeastBuffersToMerge = 2;

}  // namespace

ZuStatus ZuSort::setRecordLength(uint16_t length) {
  const bool isFixed = recordCount_ > 0 && !slots_.isBorrowed();
  if (length == 0 || (isFixed && length != slots_.length())) {
    return fail(Message::InvalidRecordLength, uint32_t{length});
  }
  slots_.setLength(length);
  return ZuStatus::Success;
}

ZuStatus ZuSort::addKey(SortKeyFlag flags, uint32_t offset, uint16_t length) {
  merge_.noteChangedKeys();
  return keys_.add(flags, offset, length);
}

ZuStatus ZuSort::setKeyFunction(uint32_t index, SortKeyFunction function, void* context) {
  merge_.noteChangedKeys();
  return keys_.setFunction(index, function, context);
}

int ZuSort::compare(const uint8_t* a, const uint8_t* b) const {
  return keys_.compare(a, b, startKey_);
}

uint32_t ZuSort::compareLeadingKeys(const uint8_t* a, const uint8_t* b, uint32_t count) const {
  return keys_.countEqual(a, b, count);
}

ZuStatus ZuSort::addRecord(const void* record) {
  void* slot = nullptr;
  ZU_TRY(nextSlot(&slot));
  std::memmove(slot, record, slots_.length());
  return ZuStatus::Success;
}

ZuStatus ZuSort::nextSlot(void** slot) {
  if (slots_.length() == 0) return fail(Message::InvalidRecordLength, 0);
  if (slots_.isBorrowed() || recordCount_ == UINT32_MAX) return fail(Message::SortFull);
  if (state_ == State::Ready) state_ = State::Collecting;
  if (isMerging() && inMemory_ == 0) ZU_TRY(takeBackLastRun());
  if (inMemory_ == slots_.capacity()) ZU_TRY(makeRoom());
  *slot = slots_[inMemory_++];
  ++recordCount_;
  return ZuStatus::Success;
}

ZuStatus ZuSort::makeRoom() {
  if (!isMerging() && slots_.bufferCount() < RecordSlots::kBufferLimit) {
    const ZuStatus grown = slots_.addBuffer();
    if (succeeded(grown) || slots_.bufferCount() < kLeastBuffersToMerge) return grown;
  }
  // The records in memory make one more run, and all runs must be merged for the records that
  // were taken to be read.
  return MergeInfo::hasRoomFor(runCount_ + 2, slots_) ? writeRun() : fail(Message::SortFull);
}

void ZuSort::setBuf(uint32_t count, void* records) {
  state_ = State::Collecting;
  slots_.borrow(records, count);
  recordCount_ = inMemory_ = count;
  rangeStart_ = rangeEnd_ = runCount_ = 0;
  file_.close();
  moveTo(0);
}

ZuStatus ZuSort::reSort() {
  if (state_ != State::Damaged) state_ = isMerging() ? State::RunsUnsorted : State::Collecting;
  return prepareForGet();
}

ZuStatus ZuSort::prepareForGet() {
  if (state_ == State::Ready) return ZuStatus::Success;
  if (state_ == State::Damaged) return fail(Message::SortDamaged);
  if (slots_.length() == 0) return fail(Message::InvalidRecordLength, 0);
  if (isMerging()) {
    if (inMemory_ > 0) ZU_TRY(writeRun());
    if (state_ == State::RunsUnsorted) ZU_TRY(reSortWithMerge());
    ZU_TRY(merge_.prepareForMerge(this));
  } else {
    ZU_TRY(doSort(inMemory_));
  }
  moveTo(0);
  state_ = State::Ready;
  return ZuStatus::Success;
}

ZuStatus ZuSort::doSort(uint32_t count) {
  return count == 0 ? ZuStatus::Success : quickSort(0, count - 1);
}

ZuStatus ZuSort::quickSort(uint32_t low, uint32_t high) {
  return quickSortSlots(slots_, low, high, keys_, startKey_);
}

ZuStatus ZuSort::writeRun() {
  ZU_TRY(doSort(inMemory_));
  ZU_TRY(writeMergeFile(0, inMemory_, runStart(runCount_)));
  ++runCount_;
  inMemory_ = 0;
  return ZuStatus::Success;
}

// Records that come after reading has begun fill up the last run.
ZuStatus ZuSort::takeBackLastRun() {
  const uint32_t start = runStart(runCount_ - 1);
  ZU_TRY(readMergeFile(0, recordCount_ - start, start));
  inMemory_ = recordCount_ - start;
  --runCount_;
  return ZuStatus::Success;
}

uint32_t ZuSort::runEnd(uint32_t run) const {
  return run + 1 < runCount_ ? runStart(run + 1) : recordCount_;
}

ZuStatus ZuSort::reSortWithMerge() {
  for (uint32_t run = 0; run < runCount_; ++run) {
    ZU_TRY(sortInFile(runStart(run), runEnd(run) - runStart(run)));
  }
  return ZuStatus::Success;
}

// Overwrites the slots from the first on.
ZuStatus ZuSort::sortInFile(uint32_t fileRecord, uint32_t count) {
  ZU_TRY(readMergeFile(0, count, fileRecord));
  ZU_TRY(doSort(count));
  return damagedIfFailed(writeMergeFile(0, count, fileRecord));
}

ZuStatus ZuSort::damagedIfFailed(ZuStatus status) {
  if (failed(status)) state_ = State::Damaged;
  return status;
}

ZuStatus ZuSort::writeMergeFile(uint32_t slot, uint32_t count, uint32_t fileRecord) {
  return forEachPiece(slot, count, slots_.perBuffer(), [&](uint32_t done, uint32_t size) {
    return file_.write(fileOffset(fileRecord + done), slots_[slot + done],
                       size_t{size} * slots_.length());
  });
}

ZuStatus ZuSort::readMergeFile(uint32_t slot, uint32_t count, uint32_t fileRecord) {
  return forEachPiece(slot, count, slots_.perBuffer(), [&](uint32_t done, uint32_t size) {
    return file_.readExactly(fileOffset(fileRecord + done), slots_[slot + done],
                             size_t{size} * slots_.length());
  });
}

ZuStatus ZuSort::readRecord(uint32_t fileRecord, uint8_t* buffer) const {
  return file_.readExactly(fileOffset(fileRecord), buffer, slots_.length());
}

void bsttest() {}

}  // namespace zu
