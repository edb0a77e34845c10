#pragma once

#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/os/temporary_file.h"
#include "foundation/storage/record_slots.h"
#include "foundation/storage/run_merge.h"
#include "foundation/storage/sort_keys.h"

namespace zu {

// Sorts records of one length by up to 64 keys, within 4 MB of memory. More records than that go
// to a temporary file in sorted runs, up to some 8 GB, and are merged as they are read. Equal
// records come in no particular order. For one thread at a time.
//
// A record that is handed out belongs to the sort, and null marks the end. Once there are runs it
// is a copy, which lasts until the next call and whose changes are not kept.
class ZU_API ZuSort : public ZuObject {
 public:
  // A length of 0 must be replaced before the first record.
  explicit ZuSort(uint16_t recordLength = 0) : slots_(recordLength) {}
  ZuSort(const ZuSort&) = delete;
  ZuSort& operator=(const ZuSort&) = delete;

  uint32_t recordCount() const { return recordCount_; }
  uint32_t runCount() const { return runCount_; }

  // Fails for 0, and for another length than that of the records already added.
  ZuStatus setRecordLength(uint16_t length);

  // The key must lie within the record. Records that are already sorted follow a new key only
  // after reSort or resortRange.
  ZuStatus addKey(SortKeyFlag flags, uint32_t offset, uint16_t length);
  ZuStatus setKeyFunction(uint32_t index, SortKeyFunction function, void* context);

  // Sorting ignores the keys before this one.
  void setStartKey(uint32_t index) { startKey_ = index; }

  // nextSlot adds a record for the caller to fill in. After either, reading starts afresh.
  ZuStatus addRecord(const void* record);
  ZuStatus nextSlot(void** slot);

  // Replaces the records with the caller's array, which is sorted in place and cannot be added to.
  void setBuf(uint32_t count, void* records);

  // Sorts unless that has been done. Reading does so too.
  ZuStatus sortBuf() { return prepareForGet(); }

  // Sorts again, for changed records or keys, and starts reading afresh.
  ZuStatus reSort();

  ZuStatus getFirstRecord(void** record);
  ZuStatus getNextRecord(void** record);
  ZuStatus getSorted(void** record) { return getNextRecord(record); }

  // Also tells on how many leading keys the record equals the one handed out before it.
  ZuStatus getSortedWithCompare(void** record, uint32_t* equalKeys);

  // The first record that equals the given one on all keys, or null. Reading goes on after it, or
  // where it would be.
  ZuStatus getFirstRecordWithKey(const void* keyRecord, void** record);

  // The range starts with the record handed out last, and ends before the record handed out last.
  // After a read that gave null, it ends with the last record.
  void startResortRange();
  void endResortRange();

  // Sorts the range by the keys from `startKey` on, and sets the start key to 0. Groups that agree
  // on the earlier keys are sorted each by itself, unless `asOneGroup` is set or there are runs.
  ZuStatus resortRange(uint32_t startKey, bool asOneGroup);

  // After the range, getNextRecord goes on with the record that ended it.
  ZuStatus getFirstRecordInRange(void** record);
  ZuStatus getNextRecordInRange(void** record);

  // By the keys from the start key on.
  int compare(const uint8_t* a, const uint8_t* b) const;
  using ZuObject::compare;

  // On how many of the first `count` keys the records agree before they differ.
  uint32_t compareLeadingKeys(const uint8_t* a, const uint8_t* b, uint32_t count) const;

 private:
  friend class MergeInfo;

  enum class State {
    Collecting,
    RunsUnsorted,  // a re-sort of the runs is not finished
    Ready,
    Damaged,  // the file was left half overwritten
  };

  bool isMerging() const { return runCount_ > 0; }
  uint32_t position() const { return handedOut_ ? cursor_ - 1 : cursor_; }
  void moveTo(uint32_t position);
  void handOut(void* found, void** record);

  ZuStatus makeRoom();
  ZuStatus prepareForGet();
  ZuStatus doSort(uint32_t count);
  ZuStatus doSortRange(uint32_t low, uint32_t high, bool asOneGroup);
  ZuStatus quickSort(uint32_t low, uint32_t high);
  ZuStatus keepCopy(void** record);
  ZuStatus search(const void* keyRecord, uint32_t begin, uint32_t end, uint32_t* position,
                  bool* found);

  // Run r starts at record r × slots_.capacity() of the file, and only the last can be shorter.
  uint32_t runStart(uint32_t run) const { return run * slots_.capacity(); }
  uint32_t runEnd(uint32_t run) const;
  uint64_t fileOffset(uint32_t fileRecord) const { return uint64_t{fileRecord} * slots_.length(); }

  ZuStatus writeRun();
  ZuStatus takeBackLastRun();
  ZuStatus reSortWithMerge();
  ZuStatus sortInFile(uint32_t fileRecord, uint32_t count);
  ZuStatus damagedIfFailed(ZuStatus status);

  ZuStatus writeMergeFile(uint32_t slot, uint32_t count, uint32_t fileRecord);
  ZuStatus readMergeFile(uint32_t slot, uint32_t count, uint32_t fileRecord);
  ZuStatus readRecord(uint32_t fileRecord, uint8_t* buffer) const;

  State state_ = State::Collecting;
  SortKeys keys_;
  uint32_t startKey_ = 0;

  RecordSlots slots_;
  uint32_t recordCount_ = 0;
  uint32_t inMemory_ = 0;  // the records that are in no run

  uint32_t cursor_ = 0;     // the position of the next record to hand out
  bool handedOut_ = false;  // the last read gave the record before the cursor
  uint32_t rangeStart_ = 0;
  uint32_t rangeEnd_ = 0;  // the position after the range

  TemporaryFile file_;
  uint32_t runCount_ = 0;
  MergeInfo merge_;
  Buffer<uint8_t> lastRecord_;
  Buffer<uint8_t> probe_;  // the record that a search has read from the file
};

// Does nothing.
ZU_API void bsttest();

}  // namespace zu
