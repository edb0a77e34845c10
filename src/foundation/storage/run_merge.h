#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/storage/record_slots.h"

namespace zu {

class ZuSort;

// How far one run has been read. Records are numbered by their place in the sort's file.
struct ZU_API MergeSection {
  void startResortRange();
  void endResortRange();

  bool isExhausted() const { return current >= stop; }
  bool caches(uint32_t record) const { return record - cacheBase < cached; }
  uint32_t slotOf(uint32_t record) const { return cacheSlot + (record - cacheBase); }

  uint32_t current = 0;
  uint32_t stop = 0;  // the end of the run, or of its part of the range that is being read

  uint32_t cacheSlot = 0;
  uint32_t cacheBase = 0;
  uint32_t cached = 0;

  uint32_t resortStart = 0;
  uint32_t resortEnd = 0;  // the record after the range
};

// Merges the runs of a ZuSort, to which it belongs, within the sort's own slots. The sections take
// the first of them, and the rest are divided into one cache for each run. Where there are too few
// for that, the runs take turns in them, a record at a time.
//
// A section is named by its rank: 0 is the one whose current record sorts first.
class ZU_API MergeInfo {
 public:
  static constexpr size_t kBytesPerRun = sizeof(MergeSection) + sizeof(uint16_t);
  static constexpr uint32_t kRunLimit = RecordSlots::kBufferSize / kBytesPerRun;

  // Whether so many runs can be merged in the slots: the sections and a cache of two records.
  static bool hasRoomFor(uint32_t runs, const RecordSlots& slots);

  // Whenever the runs have been written.
  ZuStatus prepareForMerge(ZuSort* sort);

  void noteChangedKeys() { ranked_ = false; }

  // These move the sort's cursor.
  ZuStatus getFirstRecord(ZuSort* sort, void** record);
  ZuStatus getNextRecord(ZuSort* sort, void** record);
  ZuStatus getFirstRecordWithKey(ZuSort* sort, const void* keyRecord, void** record);
  ZuStatus getFirstRecordInRange(void** record, ZuSort* sort);

  // Null when the section is exhausted. The record outlasts the fetching of one other.
  ZuStatus getCurrentRecordInSection(ZuSort* sort, uint16_t rank, void** record);
  ZuStatus loadCacheForSection(ZuSort* sort, uint16_t rank);
  ZuStatus sortSections(ZuSort* sort);

  void startResortRange();
  void endResortRange();
  ZuStatus resortRange(ZuSort* sort);

 private:
  void rewind(ZuSort* sort);
  void restart(ZuSort* sort, uint32_t startKey);
  ZuStatus advance(ZuSort* sort);
  ZuStatus sink(ZuSort* sort, size_t rank);

  ZuStatus fetch(ZuSort* sort, uint32_t run, uint8_t** record);
  ZuStatus load(ZuSort* sort, uint32_t run, uint32_t from);
  void takeSharedSlot(MergeSection& section);

  ZuStatus sortInCache(ZuSort* sort, uint32_t run);
  ZuStatus sortInAllSlots(ZuSort* sort, uint32_t run);

  // Both lie at the start of the sort's first buffer.
  std::span<MergeSection> sections_;
  std::span<uint16_t> ranking_;  // the runs, by rank

  std::span<uint16_t> active_;  // the end of ranking_: the runs that are not exhausted
  bool ranked_ = false;
  bool inRange_ = false;

  // The start keys by which the runs were sorted, by which the range was, and by which the records
  // are being merged.
  uint32_t runKey_ = 0;
  uint32_t rangeKey_ = 0;
  uint32_t mergeKey_ = 0;

  uint32_t firstCacheSlot_ = 0;
  uint32_t cacheSize_ = 0;
  bool shared_ = false;
  uint32_t sharedSlots_ = 0;
  uint32_t turn_ = 0;  // which of the shared slots is taken next
};

}  // namespace zu
