/*
 * Merges the sorted runs of a ZuSort into one sequence, reading them from its file through caches
 * in the sort's own slots. prepareForMerge has to come first, since it lays out the sections, the
 * ranking and the caches there. Getting a record advances the front section if its record was
 * handed out, sinks it to its new rank, and hands out the record of whichever section is then in
 * front. A range of the output can be marked, sorted again within each run, and merged by itself
 * under another start key.
 */
#include "foundation/storage/run_merge.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "foundation/core/posting.h"
#include "foundation/storage/pieces.h"
#include "foundation/storage/record_sort.h"

namespace zu {
namespace {

// A comparison needs two records in memory.
constexpr uint32_t kLeastCacheSlots = 2;

// A section and its rank take 30 bytes, so 10 runs with records of 100 bytes fill 3 slots, and 11
// runs take 4.
uint32_t slotsForSections(uint32_t runs, uint16_t length) {
  return static_cast<uint32_t>(roundUp(uint64_t{runs} * MergeInfo::kBytesPerRun, length) / length);
}

}  // namespace

bool MergeInfo::hasRoomFor(uint32_t runs, const RecordSlots& slots) {
  return runs <= kRunLimit &&
         uint64_t{slotsForSections(runs, slots.length())} + kLeastCacheSlots <= slots.capacity();
}

void MergeSection::startResortRange() { resortStart = current; }

void MergeSection::endResortRange() { resortEnd = current; }

ZuStatus MergeInfo::prepareForMerge(ZuSort* sort) {
  const RecordSlots& slots = sort->slots_;
  const uint32_t runs = sort->runCount_;
  if (!hasRoomFor(runs, slots)) return fail(Message::SortFull);
  firstCacheSlot_ = slotsForSections(runs, slots.length());

  const uint32_t cacheSlots = slots.capacity() - firstCacheSlot_;
  // With 10 runs and 3 slots for sections, a capacity of 103 gives each run a cache of 10 records,
  // while a capacity of 8 leaves 5 slots for the runs to share.
  shared_ = cacheSlots < runs;
  cacheSize_ = shared_ ? 1 : cacheSlots / runs;
  sharedSlots_ = cacheSlots;
  turn_ = 0;

  sections_ = {reinterpret_cast<MergeSection*>(slots[0]), runs};
  ranking_ = {reinterpret_cast<uint16_t*>(sections_.data() + runs), runs};
  for (uint32_t run = 0; run < runs; ++run) {
    // While slots are shared this number may lie past the last one. Nothing is cached yet, so load
    // assigns a real slot before the first use.
    std::construct_at(&sections_[run])->cacheSlot = firstCacheSlot_ + run * cacheSize_;
  }
  runKey_ = sort->startKey_;
  rewind(sort);

  // Each section stands at the start of its run, so this marks an empty range.
  startResortRange();
  endResortRange();
  sort->rangeStart_ = sort->rangeEnd_ = 0;
  return ZuStatus::Success;
}

void MergeInfo::rewind(ZuSort* sort) {
  for (uint32_t run = 0; run < sections_.size(); ++run) {
    sections_[run].current = sort->runStart(run);
  }
  restart(sort, runKey_);
}

// Merging goes on from the sections' current records to the ends of the runs.
void MergeInfo::restart(ZuSort* sort, uint32_t startKey) {
  uint32_t position = 0;
  for (uint32_t run = 0; run < sections_.size(); ++run) {
    sections_[run].stop = sort->runEnd(run);
    // What each run has already given adds up to the cursor: 3 records from one and 2 from another
    // make 5.
    position += sections_[run].current - sort->runStart(run);
  }
  sort->moveTo(position);
  std::iota(ranking_.begin(), ranking_.end(), uint16_t{0});
  active_ = ranking_;
  ranked_ = inRange_ = false;
  mergeKey_ = startKey;
}

ZuStatus MergeInfo::getFirstRecord(ZuSort* sort, void** record) {
  rewind(sort);
  return getNextRecord(sort, record);
}

// A section stays on the record that was handed out until the next one is asked for.
ZuStatus MergeInfo::getNextRecord(ZuSort* sort, void** record) {
  if (sort->handedOut_) ZU_TRY(advance(sort));
  // When the range is used up its sections stand at its end, and restarting moves their stops back
  // to the ends of the runs, so that the records after the range follow.
  if (inRange_ && active_.empty()) restart(sort, runKey_);
  if (!ranked_) ZU_TRY(sortSections(sort));
  void* first = nullptr;
  ZU_TRY(getCurrentRecordInSection(sort, 0, &first));
  sort->handOut(first, record);
  return ZuStatus::Success;
}

ZuStatus MergeInfo::advance(ZuSort* sort) {
  // Cleared before anything can fail, so that a repeated call does not skip a record. A failed
  // sink leaves ranked_ false, and the next get then sorts the sections anew.
  sort->handedOut_ = false;
  MergeSection& section = sections_[active_.front()];
  ++section.current;
  if (section.isExhausted()) {
    active_ = active_.subspan(1);
  } else if (ranked_) {
    ranked_ = succeeded(sink(sort, 0));
    return successIf(ranked_);
  }
  return ZuStatus::Success;
}

ZuStatus MergeInfo::sortSections(ZuSort* sort) {
  // Backwards, to keep the active runs at the end.
  const auto kept = std::remove_if(active_.rbegin(), active_.rend(),
                                   [this](uint16_t run) { return sections_[run].isExhausted(); });
  // With runs 0 to 3 ranked in that order and 1 and 2 exhausted, the last two places now hold 0
  // and 3.
  active_ = {kept.base(), active_.end()};
  // Going from the last rank to the first, each section sinks into a tail that is already in
  // order.
  for (size_t rank = active_.size(); rank-- > 0;) ZU_TRY(sink(sort, rank));
  ranked_ = true;
  return ZuStatus::Success;
}

// Moves a section to its place among the later ones, which are in order: before any that it ties
// with.
ZuStatus MergeInfo::sink(ZuSort* sort, size_t rank) {
  const uint16_t run = active_[rank];
  uint8_t* own = nullptr;
  size_t begin = rank + 1;
  for (size_t end = active_.size(); begin < end;) {
    const size_t middle = (begin + end) / 2;
    uint8_t* other = nullptr;
    // In shared slots, fetching the other records may have taken the slot of this one, so it is
    // fetched again for each comparison.
    if (!own || shared_) ZU_TRY(fetch(sort, run, &own));
    ZU_TRY(fetch(sort, active_[middle], &other));
    if (sort->keys_.compare(own, other, mergeKey_) > 0) {
      begin = middle + 1;
    } else {
      end = middle;
    }
  }
  *std::copy(active_.data() + rank + 1, active_.data() + begin, active_.data() + rank) = run;
  return ZuStatus::Success;
}

ZuStatus MergeInfo::getCurrentRecordInSection(ZuSort* sort, uint16_t rank, void** record) {
  uint8_t* current = nullptr;
  if (rank < active_.size()) ZU_TRY(fetch(sort, active_[rank], &current));
  *record = current;
  return ZuStatus::Success;
}

ZuStatus MergeInfo::loadCacheForSection(ZuSort* sort, uint16_t rank) {
  if (rank >= active_.size()) return ZuStatus::Success;
  return load(sort, active_[rank], sections_[active_[rank]].current);
}

ZuStatus MergeInfo::fetch(ZuSort* sort, uint32_t run, uint8_t** record) {
  const MergeSection& section = sections_[run];
  if (!section.caches(section.current)) ZU_TRY(load(sort, run, section.current));
  // Steps past the slot just used, so that the next load takes a different one and this record
  // outlasts it. This is why at least two cache slots are required.
  if (shared_ && section.cacheSlot == firstCacheSlot_ + turn_) turn_ = (turn_ + 1) % sharedSlots_;
  *record = sort->slots_[section.slotOf(section.current)];
  return ZuStatus::Success;
}

ZuStatus MergeInfo::load(ZuSort* sort, uint32_t run, uint32_t from) {
  MergeSection& section = sections_[run];
  if (shared_) takeSharedSlot(section);
  const uint32_t count = std::min(cacheSize_, sort->runEnd(run) - from);
  // A read that fails leaves the cache empty instead of passing off old bytes as the new records.
  section.cached = 0;
  ZU_TRY(sort->readMergeFile(section.cacheSlot, count, from));
  section.cacheBase = from;
  section.cached = count;
  return ZuStatus::Success;
}

void MergeInfo::takeSharedSlot(MergeSection& section) {
  section.cacheSlot = firstCacheSlot_ + turn_;
  for (MergeSection& holder : sections_) {
    if (holder.cacheSlot == section.cacheSlot) holder.cached = 0;
  }
}

ZuStatus MergeInfo::getFirstRecordWithKey(ZuSort* sort, const void* keyRecord, void** record) {
  *record = nullptr;
  bool found = false;
  ZuStatus status = ZuStatus::Success;
  for (uint32_t run = 0; run < sections_.size() && succeeded(status); ++run) {
    status = sort->search(keyRecord, sort->runStart(run), sort->runEnd(run),
                          &sections_[run].current, &found);
  }
  // Needed even after a failure, because some sections have already moved and the cursor has to
  // match them.
  restart(sort, 0);
  return succeeded(status) && found ? getNextRecord(sort, record) : status;
}

void MergeInfo::startResortRange() {
  for (MergeSection& section : sections_) section.startResortRange();
  rangeKey_ = mergeKey_;
}

void MergeInfo::endResortRange() {
  for (MergeSection& section : sections_) section.endResortRange();
}

// The range is merged by itself, so that no later record can come between its records.
ZuStatus MergeInfo::getFirstRecordInRange(void** record, ZuSort* sort) {
  for (MergeSection& section : sections_) section.current = section.resortStart;
  // Comes after the currents are set, because it counts the cursor from them, and before the stops
  // and inRange_, because it resets both.
  restart(sort, rangeKey_);
  for (MergeSection& section : sections_) section.stop = section.resortEnd;
  inRange_ = true;
  return getNextRecord(sort, record);
}

ZuStatus MergeInfo::resortRange(ZuSort* sort) {
  rangeKey_ = sort->startKey_;
  ranked_ = false;
  for (uint32_t run = 0; run < sort->runCount_; ++run) {
    const MergeSection& section = sections_[run];
    if (section.resortEnd <= section.resortStart) continue;
    const uint32_t count = section.resortEnd - section.resortStart;
    if (count > 1) ZU_TRY(count <= cacheSize_ ? sortInCache(sort, run) : sortInAllSlots(sort, run));
  }
  return ZuStatus::Success;
}

ZuStatus MergeInfo::sortInCache(ZuSort* sort, uint32_t run) {
  MergeSection& section = sections_[run];
  const uint32_t first = section.resortStart;
  const uint32_t last = section.resortEnd - 1;
  // Cached records are consecutive, so holding the first and the last means holding the whole
  // range.
  if (!section.caches(first) || !section.caches(last)) ZU_TRY(load(sort, run, first));
  if (failed(sort->quickSort(section.slotOf(first), section.slotOf(last)))) {
    // The cache may be half sorted while the file still has the old order, so it is dropped.
    section.cached = 0;
    return ZuStatus::Failure;
  }
  return sort->damagedIfFailed(
      sort->writeMergeFile(section.slotOf(first), last - first + 1, first));
}

// Meanwhile the sections wait in the file, behind the last record.
ZuStatus MergeInfo::sortInAllSlots(ZuSort* sort, uint32_t run) {
  for (MergeSection& section : sections_) section.cached = 0;
  // A copy, because the sort about to run may use the slots in which the sections lie.
  const MergeSection range = sections_[run];
  const uint64_t offset = sort->fileOffset(sort->recordCount_);
  const size_t size = sections_.size() * kBytesPerRun;
  ZU_TRY(sort->file_.write(offset, sections_.data(), size));
  const ZuStatus sorted = sort->sortInFile(range.resortStart, range.resortEnd - range.resortStart);
  // Read back before the result of the sort is looked at, so that the sections return even when it
  // failed.
  ZU_TRY(sort->damagedIfFailed(sort->file_.readExactly(offset, sections_.data(), size)));
  return sorted;
}

}  // namespace zu
