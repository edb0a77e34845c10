// The half of ZuSort that hands out the sorted records.

#include "foundation/core/scope_exit.h"
#include "foundation/storage/record_sort.h"

namespace zu {

// Moving forgets the record handed out, so a later get begins at this very position.
void ZuSort::moveTo(uint32_t position) {
  cursor_ = position;
  handedOut_ = false;
}

// The cursor steps past a record as soon as it is handed out, while a null leaves it in place, so
// asking again at the end gives null again.
void ZuSort::handOut(void* found, void** record) {
  *record = found;
  handedOut_ = found != nullptr;
  if (handedOut_) ++cursor_;
}

// Replaces a record in the merge's caches with a copy that outlasts the next read.
ZuStatus ZuSort::keepCopy(void** record) {
  ZU_TRY(lastRecord_.assign({static_cast<const uint8_t*>(*record), slots_.length()}));
  *record = lastRecord_.data();
  return ZuStatus::Success;
}

ZuStatus ZuSort::getFirstRecord(void** record) {
  *record = nullptr;
  ZU_TRY(prepareForGet());
  if (isMerging()) return merge_.getFirstRecord(this, record);
  moveTo(0);
  return getNextRecord(record);
}

ZuStatus ZuSort::getNextRecord(void** record) {
  *record = nullptr;
  ZU_TRY(prepareForGet());
  if (isMerging()) return merge_.getNextRecord(this, record);
  handOut(cursor_ < recordCount_ ? slots_[cursor_] : nullptr, record);
  return ZuStatus::Success;
}

ZuStatus ZuSort::getSortedWithCompare(void** record, uint32_t* equalKeys) {
  *record = nullptr;
  *equalKeys = 0;
  ZU_TRY(prepareForGet());
  void* previous = nullptr;
  if (handedOut_ && isMerging()) {
    ZU_TRY(merge_.getCurrentRecordInSection(this, 0, &previous));
    // Fetching the next record may reload the cache that holds this one, so the comparison needs a
    // copy. Without runs the records stay in the slots and a pointer is enough.
    ZU_TRY(keepCopy(&previous));
  } else if (handedOut_) {
    previous = slots_[position()];
  }
  ZU_TRY(getNextRecord(record));
  if (previous && *record) {
    *equalKeys = compareLeadingKeys(static_cast<uint8_t*>(previous), static_cast<uint8_t*>(*record),
                                    keys_.count());
  }
  return ZuStatus::Success;
}

ZuStatus ZuSort::getFirstRecordWithKey(const void* keyRecord, void** record) {
  *record = nullptr;
  ZU_TRY(prepareForGet());
  if (isMerging()) {
    ZU_TRY(merge_.getFirstRecordWithKey(this, keyRecord, record));
    return *record ? keepCopy(record) : ZuStatus::Success;
  }
  bool found = false;
  ZU_TRY(search(keyRecord, 0, recordCount_, &cursor_, &found));
  // A miss leaves the cursor where the key would stand: with records 10, 20 and 30, a search for
  // 25 hands out null and the next get gives 30.
  handOut(found ? slots_[cursor_] : nullptr, record);
  return ZuStatus::Success;
}

// Finds the first of the records from `begin` to before `end` that does not sort before the key,
// in the file if there are runs. Sets *found when that record equals the key.
ZuStatus ZuSort::search(const void* keyRecord, uint32_t begin, uint32_t end, uint32_t* position,
                        bool* found) {
  if (isMerging()) ZU_TRY(probe_.resize(slots_.length()));
  while (begin < end) {
    const uint32_t middle = begin + (end - begin) / 2;
    // The probe has a buffer of its own, so that searching leaves the merge's caches as they are.
    if (isMerging()) ZU_TRY(readRecord(middle, probe_.data()));
    const uint8_t* probed = isMerging() ? probe_.data() : slots_[middle];
    const int order = keys_.compare(static_cast<const uint8_t*>(keyRecord), probed, 0);
    // An equal record becomes the new end, so the search narrows down to the first of several
    // equals.
    if (order == 0) *found = true;
    if (order > 0) {
      begin = middle + 1;
    } else {
      end = middle;
    }
  }
  *position = begin;
  return ZuStatus::Success;
}

void ZuSort::startResortRange() {
  if (state_ != State::Ready) return;
  rangeStart_ = position();
  if (isMerging()) merge_.startResortRange();
}

void ZuSort::endResortRange() {
  if (state_ != State::Ready) return;
  rangeEnd_ = position();
  if (isMerging()) merge_.endResortRange();
}

ZuStatus ZuSort::resortRange(uint32_t startKey, bool asOneGroup) {
  // Runs on every return, failures included, so that the start key does not outlast this call.
  const ScopeExit restore([this] { startKey_ = 0; });
  ZU_TRY(prepareForGet());
  if (rangeStart_ >= rangeEnd_) return ZuStatus::Success;
  startKey_ = startKey;
  return isMerging() ? merge_.resortRange(this)
                     : doSortRange(rangeStart_, rangeEnd_ - 1, asOneGroup);
}

ZuStatus ZuSort::doSortRange(uint32_t low, uint32_t high, bool asOneGroup) {
  if (startKey_ == 0 || asOneGroup) return quickSort(low, high);
  // Only records that agree on the first startKey_ keys may change places. With leading keys A A B
  // B B in slots 0 to 4, the loop sorts 0 to 1 when it meets the first B, then 2 to 4 when next
  // reaches 5. That bound is tested first, so no slot past high is read.
  for (uint32_t next = low + 1; low < high; ++next) {
    if (next > high || compareLeadingKeys(slots_[low], slots_[next], startKey_) < startKey_) {
      ZU_TRY(quickSort(low, next - 1));
      low = next;
    }
  }
  return ZuStatus::Success;
}

ZuStatus ZuSort::getFirstRecordInRange(void** record) {
  *record = nullptr;
  ZU_TRY(prepareForGet());
  if (rangeStart_ >= rangeEnd_) return ZuStatus::Success;
  if (isMerging()) return merge_.getFirstRecordInRange(record, this);
  moveTo(rangeStart_);
  return getNextRecord(record);
}

ZuStatus ZuSort::getNextRecordInRange(void** record) {
  *record = nullptr;
  ZU_TRY(prepareForGet());
  // The cursor equals rangeEnd_ once the range is used up; getNextRecord alone would go on beyond
  // it.
  return cursor_ < rangeEnd_ ? getNextRecord(record) : ZuStatus::Success;
}

}  // namespace zu
