/*
 * Times ZuSort from its construction to the last record read, for records of 32 bytes. Random keys
 * compete with qsort, while sorted, reversed and equal keys compete with random ones. A key
 * function computes the key from the index, so the input needs no array.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/core/byte_order.h"
#include "foundation/storage/record_sort.h"
#include "support/comparison.h"

namespace zu::bench {
namespace {

constexpr uint32_t kCount = 2'000'000;
constexpr int kRounds = 3;

struct Record {
  uint8_t key[8];
  uint8_t data[24];
};

using KeyAt = uint64_t (*)(uint64_t index);

// SplitMix64.
uint64_t randomKey(uint64_t index) {
  uint64_t key = (index + 1) * 0x9E3779B97F4A7C15;
  key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9;
  key = (key ^ (key >> 27)) * 0x94D049BB133111EB;
  return key ^ (key >> 31);
}

Record recordWith(uint64_t key) {
  Record record{};
  // Big-endian bytes compare like the numbers they hold. In little-endian order 256 (00 01) would
  // come before 255 (FF 00).
  storeBigEndian(record.key, key);
  return record;
}

void addSortAndRead(KeyAt keyAt, uint32_t count) {
  ZuSort sort(sizeof(Record));
  require(sort.addKey(SortKeyFlag::Binary, 0, sizeof(Record::key)));
  for (uint32_t index = 0; index < count; ++index) {
    const Record record = recordWith(keyAt(index));
    require(sort.addRecord(&record));
  }
  // Zero is the least key, so the first record passes. Equal neighbours pass too, which the run of
  // equal records needs.
  uint64_t previous = 0;
  for (uint32_t index = 0; index < count; ++index) {
    void* record = nullptr;
    require(sort.getSorted(&record));
    require(record && loadBigEndian<uint64_t>(record) >= previous);
    previous = loadBigEndian<uint64_t>(record);
  }
}

Trial sorting(KeyAt keyAt, uint32_t count = kCount) {
  return timed([=] { addSortAndRead(keyAt, count); });
}

double secondsForQsort() {
  std::vector<Record> records(kCount);
  // Built anew for each round and before the clock starts: qsort sorts in place, so a second round
  // would otherwise get sorted input.
  for (uint32_t index = 0; index < kCount; ++index) records[index] = recordWith(randomKey(index));
  return secondsFor([&] {
    std::qsort(records.data(), records.size(), sizeof(Record),
               [](const void* a, const void* b) { return std::memcmp(a, b, sizeof(Record::key)); });
  });
}

void compareWithRandom(benchmark::State& state, KeyAt keyAt) {
  compare(state, sorting(keyAt), "random", sorting(randomKey), atMost(1), kRounds);
}

ZU_COMPARISON(SortOf2MillionRandomRecords) {
  compare(state, sorting(randomKey), "qsort in memory", secondsForQsort, atMost(1.25), kRounds);
}

ZU_COMPARISON(SortOfSortedRecords) {
  compareWithRandom(state, [](uint64_t index) { return index; });
}

ZU_COMPARISON(SortOfReversedRecords) {
  // Index 0 gives the greatest 64-bit key, and each later index one less.
  compareWithRandom(state, [](uint64_t index) { return ~index; });
}

ZU_COMPARISON(SortOfEqualRecords) {
  compareWithRandom(state, [](uint64_t) { return uint64_t{0}; });
}

ZU_COMPARISON(SortOfTenTimesTheRecords) {
  // By n log n, ten times the records cost about 10 * 24.3 / 20.9 = 11.6 times as much, so 14
  // leaves some room, while quadratic growth would give 100.
  compare(state, sorting(randomKey, 10 * kCount), "2 million", sorting(randomKey), atMost(14),
          kRounds);
}

}  // namespace
}  // namespace zu::bench
