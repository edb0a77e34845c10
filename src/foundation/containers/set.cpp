#include "foundation/containers/set.h"

#include <algorithm>
#include <utility>

#include "foundation/core/posting.h"

namespace zu {
namespace {

constexpr uint64_t kPercent = 100;
constexpr uint64_t kLoadPercent = 75;
constexpr uint64_t kGrowthPercent = 25;

// 2^32 divided by the golden ratio: it spreads neighbouring hashes over the table.
constexpr uint32_t kHashMultiplier = 0x9E3779B9;

// Always more slots than items, so that every search ends at an empty one.
uint64_t tableSizeFor(uint32_t capacity) { return capacity * kPercent / kLoadPercent + 1; }

uint32_t grown(uint32_t capacity) {
  return static_cast<uint32_t>(capacity + capacity * kGrowthPercent / kPercent + 1);
}

}  // namespace

ZuStatus ZuSet::resize(uint32_t capacity) {
  while (capacity < count_) capacity = grown(capacity);
  if (tableSizeFor(capacity) > UINT32_MAX) return failOutOfMemory();
  Buffer<void*> table;
  ZU_TRY(table.resize(tableSizeFor(capacity)));

  slots_.swap(table);
  setCapacity(capacity);
  for (void* item : table) {
    if (item) slots_[probe(doHash(item), [](void*) { return false; })] = item;
  }
  return ZuStatus::Success;
}

uint32_t ZuSet::setCapacity(uint32_t capacity) {
  tableSize_ = static_cast<uint32_t>(std::min<uint64_t>(tableSizeFor(capacity), UINT32_MAX));
  return tableSize_;
}

uint32_t ZuSet::getCapacity() const {
  return static_cast<uint32_t>(tableSize_ * kLoadPercent / kPercent);
}

ZuStatus ZuSet::add(void* item) {
  if (slots_.empty() || slots_.size() != tableSize_) ZU_TRY(resize(getCapacity()));

  const uint32_t index = findIndexOf(item);
  if (void* equal = std::exchange(slots_[index], item)) {
    if (equal != item) itemReplaced(equal);
    return ZuStatus::Success;
  }
  if (count_ >= getCapacity() && failed(resize(grown(getCapacity())))) {
    slots_[index] = nullptr;
    return ZuStatus::Failure;
  }
  highWaterCount_ = std::max(highWaterCount_, ++count_);
  return ZuStatus::Success;
}

uint32_t ZuSet::findIndexOf(void* item) {
  return probe(doHash(item), [&](void* stored) { return areEqual(stored, item); });
}

uint32_t ZuSet::startIndex(uint32_t hash) const {
  return tableSize_ == 0 ? 0 : hash * kHashMultiplier % tableSize_;
}

void ZuSet::reset() {
  slots_ = {};
  tableSize_ = count_ = highWaterCount_ = 0;
}

void ZuSet::itemReplaced(void*) {}

void ZuSet::releaseItems(void (*release)(void*)) {
  for (size_t index = slots_.size(); index-- > 0;) {
    if (void* item = std::exchange(slots_[index], nullptr)) release(item);
  }
  count_ = 0;
}

}  // namespace zu
