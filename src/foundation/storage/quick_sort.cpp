#include "foundation/storage/quick_sort.h"

#include <array>
#include <bit>
#include <span>
#include <utility>

#include "foundation/core/bytes.h"
#include "foundation/core/posting.h"

namespace zu {
namespace {

constexpr size_t kPendingLimit = 200;
constexpr uint32_t kLeastSpanToPartition = 4;
constexpr uint32_t kLeastSpanForFiveSamples = 151;

// Both ends are included.
struct Stretch {
  uint32_t low;
  uint32_t high;
  uint32_t partitionsLeft;  // before the stretch is taken for one that defeats the pivots

  uint32_t span() const { return high - low; }
};

// Twice the depth that halving would reach: pivots that were merely unlucky come nowhere near it.
uint32_t partitionsAllowed(Stretch stretch) { return 2 * std::bit_width(stretch.span()); }

class QuickSort {
 public:
  QuickSort(const RecordSlots& slots, const SortKeys& keys, uint32_t startKey)
      : slots_(slots), keys_(keys), startKey_(startKey) {}

  ZuStatus sort(Stretch stretch) const {
    std::array<Stretch, kPendingLimit> pending;
    size_t pendingCount = 0;
    for (;;) {
      while (stretch.span() >= kLeastSpanToPartition && stretch.partitionsLeft > 0) {
        const auto [smaller, larger] = split(stretch, partition(choosePivot(stretch)));
        if (larger.low < larger.high) {
          if (pendingCount == kPendingLimit) return fail(Message::SortTooDeep);
          pending[pendingCount++] = larger;
        }
        stretch = smaller;
      }
      if (stretch.span() < kLeastSpanToPartition) {
        sortFew(stretch);
      } else {
        heapSort(stretch);
      }
      if (pendingCount == 0) return ZuStatus::Success;
      stretch = pending[--pendingCount];
    }
  }

 private:
  // The parts on either side of the pivot, smaller first. Each holds a record at least, since the
  // samples at the ends stay outside the partition. Going on with the smaller one at least halves
  // the stretch whenever a part waits, so no more parts wait than a count has bits.
  static std::pair<Stretch, Stretch> split(Stretch stretch, uint32_t pivot) {
    const Stretch below{stretch.low, pivot - 1, stretch.partitionsLeft - 1};
    const Stretch above{pivot + 1, stretch.high, stretch.partitionsLeft - 1};
    if (pivot - stretch.low <= stretch.high - pivot) return {below, above};
    return {above, below};
  }

  bool before(const uint8_t* a, const uint8_t* b) const {
    return keys_.compare(a, b, startKey_) < 0;
  }

  void exchange(uint32_t a, uint32_t b) const { BUTMMSWP(slots_[a], slots_[b], slots_.length()); }

  // Orders the records of a handful of slots among themselves. Equal ones keep their order.
  void order(std::span<const uint32_t> places) const {
    for (size_t next = 1; next < places.size(); ++next) {
      for (size_t i = next; i > 0 && before(slots_[places[i]], slots_[places[i - 1]]); --i) {
        exchange(places[i], places[i - 1]);
      }
    }
  }

  void sortFew(Stretch stretch) const {
    const uint32_t low = stretch.low;
    const std::array places{low, low + 1, low + 2, low + 3};
    order(std::span(places).first(stretch.span() + 1));
  }

  // Takes n log n steps whatever the keys, where partitioning has gone too deep.
  void heapSort(Stretch stretch) const {
    const uint32_t count = stretch.span() + 1;
    for (uint32_t parent = count / 2; parent-- > 0;) siftDown(stretch.low, parent, count);
    for (uint32_t end = count - 1; end > 0; --end) {
      exchange(stretch.low, stretch.low + end);
      siftDown(stretch.low, 0, end);
    }
  }

  // Moves the record at `parent` of the heap of `count` records from `base` down to its place.
  void siftDown(uint32_t base, uint32_t parent, uint32_t count) const {
    for (uint64_t child = 2 * uint64_t{parent} + 1; child < count; child = 2 * child + 1) {
      if (child + 1 < count && before(slots_[base + child], slots_[base + child + 1])) ++child;
      if (!before(slots_[base + parent], slots_[base + child])) return;
      exchange(base + parent, base + child);
      parent = static_cast<uint32_t>(child);
    }
  }

  // Takes the median of some samples as the pivot, and moves the others to the ends where they
  // belong. Gives what lies between them, with the pivot in its last slot.
  Stretch choosePivot(Stretch stretch) const {
    const uint32_t low = stretch.low;
    const uint32_t high = stretch.high;
    const uint32_t middle = low + stretch.span() / 2;
    Stretch rest{low + 1, high - 1, stretch.partitionsLeft};
    if (stretch.span() < kLeastSpanForFiveSamples) {
      order(std::array{low, middle, high});
    } else {
      exchange(low + 1, low + stretch.span() / 4);
      exchange(high - 1, low + static_cast<uint32_t>(uint64_t{stretch.span()} * 3 / 4));
      order(std::array{low, low + 1, middle, high - 1, high});
      rest = {low + 2, high - 2, stretch.partitionsLeft};
    }
    exchange(middle, rest.high);
    return rest;
  }

  // Gives the pivot's final slot. Both scans stop at equal records, which are so split evenly.
  uint32_t partition(Stretch stretch) const {
    const uint8_t* pivot = slots_[stretch.high];
    uint32_t up = stretch.low;
    for (uint32_t down = stretch.high - 1;; exchange(up++, down--)) {
      while (up <= down && before(slots_[up], pivot)) ++up;
      while (up < down && before(pivot, slots_[down])) --down;
      if (up >= down) break;
    }
    exchange(up, stretch.high);
    return up;
  }

  const RecordSlots& slots_;
  const SortKeys& keys_;
  const uint32_t startKey_;
};

}  // namespace

ZuStatus quickSortSlots(const RecordSlots& slots, uint32_t low, uint32_t high, const SortKeys& keys,
                        uint32_t startKey) {
  if (low >= high) return ZuStatus::Success;
  Stretch stretch{low, high, 0};
  stretch.partitionsLeft = partitionsAllowed(stretch);
  return QuickSort(slots, keys, startKey).sort(stretch);
}

}  // namespace zu
