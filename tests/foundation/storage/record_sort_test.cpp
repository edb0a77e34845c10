/*
 * Tests a sort of fixed-length records that keeps them in buffers and writes sorted runs to
 * temporary files when the buffers run out. addAll() limits the buffers so that small inputs
 * already make runs, and readAll() collects the merged result for comparison with std::sort.
 * sortNumbers() instead lends the sort an array, to count comparisons and to try inconsistent
 * ones. The walk at the end mixes adding, reading, searching and resorting, and checks each step
 * against a plain sorted list.
 */
#include "foundation/storage/record_sort.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Records = std::vector<std::string>;

// A limit that no case here reaches, since the sort stops at 64 buffers.
constexpr uint32_t kAllBuffers = 1000;

// Limits the sort's buffers by failing the allocation of one more, so that a few records make many
// runs.
ZuStatus addAll(ZuSort& sort, const Records& records, size_t buffers = kAllBuffers) {
  const ScopedErrorList forTheMark;
  const test::FailingAllocation limit(buffers);
  // Stops at the first failure; the records taken before it stay in the sort and can still be
  // read.
  for (const std::string& record : records) ZU_TRY(sort.addRecord(record.data()));
  return ZuStatus::Success;
}

// Copies each record by its length, because records may contain zero bytes. An empty sort gives
// null at once.
Records readAll(ZuSort& sort, size_t length) {
  Records records;
  void* record = nullptr;
  EXPECT_OK(sort.getFirstRecord(&record));
  while (record) {
    records.emplace_back(static_cast<char*>(record), length);
    EXPECT_OK(sort.getNextRecord(&record));
  }
  return records;
}

Records randomRecords(size_t count, size_t length, std::mt19937& random) {
  Records records(count, std::string(length, 0));
  for (std::string& record : records) {
    // One random byte fills the record and the first four bytes are then drawn separately, so
    // records differ early while a body joined to the wrong start is noticed. Records shorter than
    // four bytes are filled only as far as they go.
    std::fill(record.begin(), record.end(), static_cast<char>(random()));
    std::generate_n(record.begin(), std::min<size_t>(length, 4),
                    [&] { return static_cast<char>(random()); });
  }
  return records;
}

class RecordSort : public testing::Test {
 protected:
  test::TempDirectory folder_;
  // Sends the runs to folder_, which must be declared earlier because its path is read here. A
  // test can then see whether any file is left behind.
  test::ScopedVariable temporaryFolder_{"ZU_TMPDIR", folder_.path()};
  test::ErrorCapture errors_;
  std::mt19937 random_{1};
};

TEST_F(RecordSort, RecordsOfAnyLengthComeBackInOrder) {
  // The runs follow from buffers of 65,536 bytes, at most 64 of them. 655 records of 100 bytes fit
  // into one, so 64 * 655 stay in memory and one more makes two runs. Two records of 32,768 bytes
  // share a buffer, so two buffers hold 4 and 40 records make 10 runs; one byte more leaves one to
  // a buffer, and three buffers give 14 runs.
  const struct {
    uint16_t length;
    uint32_t count, buffers, runs;
  } cases[] = {{8, 0, kAllBuffers, 0},
               {8, 1, kAllBuffers, 0},
               {100, 64 * 655, kAllBuffers, 0},
               {100, 64 * 655 + 1, kAllBuffers, 2},
               {1, 140'000, 2, 2},
               {7, 40'000, 2, 3},
               {32'768, 40, 2, 10},
               {32'769, 40, 3, 14},
               {65'535, 130, kAllBuffers, 3}};
  const size_t descriptors = test::openDescriptorCount();
  for (const auto& [length, count, buffers, runs] : cases) {
    SCOPED_TRACE(length);
    Records records = randomRecords(count, length, random_);
    ZuSort sort(length);
    ASSERT_OK(sort.addKey(SortKeyFlag::Binary, 0, length));
    ASSERT_OK(addAll(sort, records, buffers));
    std::sort(records.begin(), records.end());
    EXPECT_TRUE(readAll(sort, length) == records);
    EXPECT_EQ(sort.runCount(), runs);
  }
  EXPECT_EQ(test::openDescriptorCount(), descriptors);
  EXPECT_THAT(folder_.list(), IsEmpty());
}

// The context pointer reaches the function unchanged. With modulus 2, even digits come before odd
// ones.
int compareNumbers(void* modulus, const void* a, const void* b) {
  const int divisor = *static_cast<int*>(modulus);
  return *static_cast<const char*>(a) % divisor - *static_cast<const char*>(b) % divisor;
}

TEST_F(RecordSort, EachKeyHasItsOwnKindAndDirection) {
  ZuSort sort;
  int modulus = 2;
  ASSERT_OK(sort.setRecordLength(5));
  ASSERT_OK(sort.addKey(SortKeyFlag::Custom, 4, 1));
  ASSERT_OK(sort.setKeyFunction(0, compareNumbers, &modulus));
  // No function is set for this key, so despite its Custom flag it is compared as text.
  ASSERT_OK(sort.addKey(SortKeyFlag::Text | SortKeyFlag::Custom, 0, 3));
  ASSERT_OK(sort.addKey(SortKeyFlag::Descending, 3, 1));

  // A text ends at its terminator.
  using namespace std::string_literals;
  // The even digits come first, then the texts a, a and abc. The tie between the two a is settled
  // by the descending byte, 0xFF before 0x01; what follows the terminator does not count. The
  // literals are split because a digit straight after a hexadecimal escape would become part of
  // it.
  const Records sorted = {
      "a\0z\xFF"s
      "4",
      "a\0a\x01"s
      "2",
      "abc\x02"s
      "0",
      "a\0\0\x03"s
      "1"};
  ASSERT_OK(addAll(sort, {sorted.rbegin(), sorted.rend()}));
  EXPECT_EQ(readAll(sort, 5), sorted);
}

TEST_F(RecordSort, RefusesWhatItCannotHold) {
  void* slot = nullptr;
  ZuSort sort(0);
  EXPECT_FAILS(sort.nextSlot(&slot));
  EXPECT_FAILS(sort.setRecordLength(0));
  ASSERT_OK(sort.setRecordLength(4));
  ASSERT_OK(sort.nextSlot(&slot));
  // The length is fixed once a slot has been handed out, as slots are laid out by it.
  EXPECT_FAILS(sort.setRecordLength(8));
  EXPECT_EQ(errors_.take(), std::vector(3, Message::InvalidRecordLength));

  for (int key = 0; key < 64; ++key) ASSERT_OK(sort.addKey(SortKeyFlag::Binary, 0, 1));
  EXPECT_FAILS(sort.addKey(SortKeyFlag::Binary, 0, 1));
  // Key numbers run from 0 to 63, so 64 is the first that does not exist.
  EXPECT_FAILS(sort.setKeyFunction(64, compareNumbers, nullptr));
  uint32_t array[1] = {};
  // From here on the sort works on the caller's array of one record and cannot grow it.
  sort.setBuf(1, array);
  EXPECT_FAILS(sort.nextSlot(&slot));

  // Two slots hold no merge, so a run would lose every record.
  ZuSort cramped(65'535);
  ASSERT_OK(cramped.addKey(SortKeyFlag::Binary, 0, 65'535));
  Records records = randomRecords(3, 65'535, random_);
  EXPECT_FAILS(addAll(cramped, records, 2));
  records.pop_back();
  std::sort(records.begin(), records.end());
  EXPECT_TRUE(readAll(cramped, 65'535) == records);
  EXPECT_EQ(cramped.runCount(), 0);
  EXPECT_THAT(errors_.take(),
              ElementsAre(Message::TooManySortKeys, Message::NoSuchSortKey, Message::SortFull));
}

using Comparison = std::function<int(uint32_t, uint32_t)>;

// Sorts the numbers from 0 up, and checks that none is lost. The sorted order, if wanted, goes to
// the caller.
ZuStatus sortNumbers(uint32_t count, Comparison compare, std::vector<uint32_t>* sorted = nullptr) {
  std::vector<uint32_t> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 0);
  const std::vector<uint32_t> before = numbers;
  ZuSort sort(sizeof(uint32_t));
  ZU_TRY(sort.addKey(SortKeyFlag::Custom, 0, sizeof(uint32_t)));
  // The function pointer cannot carry captures, so the comparison travels as the context. It must
  // outlive the sort, which the parameter does.
  ZU_TRY(sort.setKeyFunction(
      0,
      [](void* context, const void* a, const void* b) {
        return (*static_cast<Comparison*>(context))(loadNative<uint32_t>(a),
                                                    loadNative<uint32_t>(b));
      },
      &compare));
  // The sort works directly in numbers, so the order can be read from there once sortBuf()
  // returns.
  sort.setBuf(count, numbers.data());
  const ZuStatus status = sort.sortBuf();
  if (sorted) *sorted = numbers;
  // Sorting again and comparing with the start shows a lost or doubled number even when the
  // comparison made no sense.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_TRUE(numbers == before);
  return status;
}

TEST_F(RecordSort, CommonPatternsTakeFewComparisons) {
  constexpr uint32_t kCount = 1 << 14;
  // In turn: rising, falling, all equal, 64 values repeated, four rising stretches, and a rise
  // followed by a fall.
  uint32_t (*const patterns[])(uint32_t) = {[](uint32_t i) { return i; },
                                            [](uint32_t i) { return ~i; },
                                            [](uint32_t) { return 0U; },
                                            [](uint32_t i) { return i % 64; },
                                            [](uint32_t i) { return i % (kCount / 4); },
                                            [](uint32_t i) { return std::min(i, kCount - i); }};
  for (const auto& keyOf : patterns) {
    uint32_t comparisons = 0;
    EXPECT_OK(sortNumbers(kCount, [&](uint32_t a, uint32_t b) {
      ++comparisons;
      return threeWay(keyOf(a), keyOf(b));
    }));
    // The bound is 2 n log2 n: with n = 16,384 the logarithm is 14, which gives 458,752
    // comparisons.
    EXPECT_LT(comparisons, 2 * 14 * kCount) << &keyOf - patterns;
  }
}

TEST_F(RecordSort, HostileComparisonLosesNoRecord) {
  // Contradictory answers may give any order, but they must not lead the sort outside the array or
  // make it fail. The second comparison even calls a record less than itself.
  EXPECT_OK(
      sortNumbers(1000, [&](uint32_t, uint32_t) { return static_cast<int>(random_() % 3) - 1; }));
  EXPECT_OK(sortNumbers(300, [](uint32_t, uint32_t) { return -1; }));
}

TEST_F(RecordSort, ComparisonThatMakesEveryPivotOneOfTheLeastTakesFewComparisons) {
  // Settles each value as late as it can, which is consistent with every answer it gave before.
  constexpr uint32_t kCount = 4000;
  // kCount marks a value as not settled and compares as greater than every settled one.
  std::vector<uint32_t> values(kCount, kCount);
  uint32_t settled = 0;
  uint32_t candidate = 0;
  uint32_t comparisons = 0;
  std::vector<uint32_t> sorted;
  EXPECT_OK(sortNumbers(
      kCount,
      [&](uint32_t a, uint32_t b) {
        ++comparisons;
        // When two open values meet, one gets the next smallest number. If the first call compares
        // 5 with 9, then 9 gets 0 and 5 becomes the candidate; if 5 then meets 7, it gets 1 and
        // proves less than 7. An element compared again and again, as a pivot is, thus turns out
        // to be among the least.
        if (values[a] == kCount && values[b] == kCount) values[a == candidate ? a : b] = settled++;
        if (values[a] == kCount || values[b] == kCount) candidate = values[a] == kCount ? a : b;
        return threeWay(values[a], values[b]);
      },
      &sorted));
  EXPECT_THAT(errors_.take(), ElementsAre());
  EXPECT_TRUE(std::ranges::is_sorted(sorted, {}, [&](uint32_t number) { return values[number]; }));
  // The values that it settled, given from the start, make a hard case for any comparison.
  uint32_t replayed = 0;
  EXPECT_OK(sortNumbers(kCount, [&](uint32_t a, uint32_t b) {
    ++replayed;
    return threeWay(values[a], values[b]);
  }));
  // A quadratic sort takes some 40 times n log n here.
  const double bound = 5 * kCount * std::log2(kCount);
  EXPECT_LT(comparisons, bound);
  EXPECT_LT(replayed, bound);
}

TEST_F(RecordSort, RangeIsSortedInGroupsOrAsOneAndNothingOutsideItMoves) {
  for (const bool asOneGroup : {false, true}) {
    Records records = {"a9", "a8", "a7", "b6", "b5", "b4"};
    ZuSort sort(2);
    ASSERT_OK(addAll(sort, records));
    void* record = nullptr;
    for (int read = 1; read <= 6; ++read) {
      ASSERT_OK(sort.getSorted(&record));
      // Without keys the order is open, so the test writes the wanted contents into the slots as
      // it reads them. This works because the sort returns pointers to its own records.
      records[read - 1].copy(static_cast<char*>(record), 2);
      // The range starts with the record read last, a8, and ends before the one read last when it
      // is closed, b4. So a9 and b4 must keep their places.
      if (read == 2) sort.startResortRange();
    }
    sort.endResortRange();
    ASSERT_OK(sort.addKey(SortKeyFlag::Binary, 0, 1));
    ASSERT_OK(sort.addKey(SortKeyFlag::Binary, 1, 1));
    // Sorts by the keys from number 1 on. In groups, records with different first letters stay
    // apart, giving a7 a8 b5 b6; as one group only the digits count, giving b5 b6 a7 a8.
    ASSERT_OK(sort.resortRange(1, asOneGroup));
    EXPECT_EQ(readAll(sort, 2), (asOneGroup ? Records{"a9", "b5", "b6", "a7", "a8", "b4"}
                                            : Records{"a9", "a7", "a8", "b5", "b6", "b4"}));
  }
}

TEST_F(RecordSort, FullDiskFailsARunButLosesNothing) {
  Records records = randomRecords(300, 1000, random_);
  ZuSort sort(1000);
  ASSERT_OK(sort.addKey(SortKeyFlag::Binary, 0, 1000));
  // Two buffers hold 130 records of 1,000 bytes. The first 130 are already a run and the next 130
  // fill the buffers, so one more record forces a run of 130,000 bytes.
  ASSERT_OK(addAll(sort, {records.begin(), records.begin() + 260}, 2));
  {
    const test::FullDisk disk(70'000);
    EXPECT_FAILS(sort.addRecord(records[260].data()));
    EXPECT_FAILS(sort.sortBuf());
  }
  EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull, Message::DiskFull));
  // The refused record was not taken, so it is added again; had the sort kept it, it would appear
  // twice.
  ASSERT_OK(addAll(sort, {records.begin() + 260, records.end()}));
  std::sort(records.begin(), records.end());
  EXPECT_TRUE(readAll(sort, 1000) == records);

  // A run that is half overwritten cannot be trusted again.
  {
    const test::FullDisk disk(70'000);
    EXPECT_FAILS(sort.reSort());
  }
  void* record = nullptr;
  EXPECT_FAILS(sort.getFirstRecord(&record));
  EXPECT_THAT(errors_.take(), ElementsAre(Message::DiskFull, Message::SortDamaged));
}

TEST_F(RecordSort, SurvivesEveryFailingAllocation) {
  constexpr uint16_t kLength = 16'000;
  Records records = randomRecords(260, kLength, random_);
  // A zero in front checks that the binary key is compared beyond it, where a text would end.
  records[7].replace(0, 4, std::string("\0key", 4));
  test::forEachFailingAllocation([&] {
    ZuSort sort(kLength);
    ZU_TRY(sort.addKey(SortKeyFlag::Binary, 0, 4));
    ZU_TRY(sort.addKey(SortKeyFlag::Text, 4, 600));
    // Four records of 16,000 bytes fit into a buffer, so 64 buffers hold 256 and the 260 records
    // need a run. Allocations for writing and merging are therefore reached too.
    for (const std::string& record : records) ZU_TRY(sort.addRecord(record.data()));
    void* found = nullptr;
    ZU_TRY(sort.getFirstRecordWithKey(records[7].data(), &found));
    EXPECT_TRUE(found && records[7].compare(0, kLength, static_cast<char*>(found), kLength) == 0);
    uint32_t equalKeys = 0;
    return sort.getSortedWithCompare(&found, &equalKeys);
  });
}

// One set-up for the walk: the record length, the number of records at the start, and the buffers
// allowed while these are added.
struct Shape {
  const char* name;
  uint16_t length;
  uint32_t count;
  uint32_t buffers;
};

// Records begin with three one-byte keys: a group, a member and a rank, whose direction can be
// turned round. The model is the sorted list of those keys.
class RecordSortWalk : public RecordSort, public testing::WithParamInterface<Shape> {
 protected:
  using Key = std::array<uint8_t, 3>;

  // Reads the direction at the time of the call, so turning direction_ changes the order at once
  // and the records must be sorted again before the next read or search.
  static int compareRanks(void* direction, const void* a, const void* b) {
    return *static_cast<int*>(direction) * (loadNative<uint8_t>(a) - loadNative<uint8_t>(b));
  }

  bool before(const Key& a, const Key& b) const {
    return std::tuple(a[0], a[1], a[2] * direction_) < std::tuple(b[0], b[1], b[2] * direction_);
  }
  auto order() const {
    return [this](const Key& a, const Key& b) { return before(a, b); };
  }

  Key randomKey() {
    const auto below = [this](uint32_t limit) { return static_cast<uint8_t>(random_() % limit); };
    // The member is 0 in two of three draws, which makes long stretches with equal first keys for
    // resortMember() to work on.
    return {below(4), below(3) == 0 ? below(20) : uint8_t{0}, below(16)};
  }

  // The whole record follows from its key, so records with equal keys are identical and their
  // order among themselves cannot matter to the model.
  std::string recordOf(const Key& key) const {
    std::string record(GetParam().length, static_cast<char>(key[0] + key[1] + key[2]));
    std::copy(key.begin(), key.end(), record.begin());
    return record;
  }

  void add(uint32_t count) {
    Records records;
    while (records.size() < count) records.push_back(recordOf(model_.emplace_back(randomKey())));
    // Only the first filling is limited in its buffers; later additions go to a sort that already
    // has its records.
    ASSERT_OK(addAll(sort_, records, sort_.recordCount() == 0 ? GetParam().buffers : kAllBuffers));
    startAfresh();
  }

  // Adding and resorting put the sort back before its first record, so the model's position goes
  // back as well.
  void startAfresh() {
    std::sort(model_.begin(), model_.end(), order());
    next_ = 0;
    previous_.reset();
  }

  void expectNext(const void* record) {
    previous_.reset();
    // Null must come exactly when the model is used up, neither earlier nor later.
    ASSERT_EQ(record == nullptr, next_ == model_.size());
    if (!record) return;
    previous_ = model_[next_++];
    ASSERT_TRUE(std::string_view(static_cast<const char*>(record), GetParam().length) ==
                recordOf(*previous_))
        << "at " << next_;
  }

  // Gives the number of equal keys.
  uint32_t read() {
    const std::optional<Key> earlier = previous_;
    void* record = nullptr;
    uint32_t equalKeys = 0;
    EXPECT_OK(sort_.getSortedWithCompare(&record, &equalKeys));
    expectNext(record);
    // Counts the leading keys shared with the record before: {1, 0, 5} followed by {1, 0, 7} gives
    // 2. Without a record before, or at the end, the count is 0.
    const auto agreed = earlier && previous_
                            ? std::ranges::mismatch(*earlier, *previous_).in1 - earlier->begin()
                            : 0;
    EXPECT_EQ(equalKeys, static_cast<uint32_t>(agreed));
    return equalKeys;
  }

  void lookUp() {
    const Key key = randomKey();
    void* record = nullptr;
    ASSERT_OK(sort_.getFirstRecordWithKey(recordOf(key).data(), &record));
    // A search moves the position even when it finds nothing: the next read gives the first record
    // after the key sought. There is then no earlier record to compare with, so previous_ stays
    // empty.
    next_ = std::lower_bound(model_.begin(), model_.end(), key, order()) - model_.begin();
    previous_.reset();
    if (next_ < model_.size() && model_[next_] == key) return expectNext(record);
    EXPECT_EQ(record, nullptr);
  }

  // Sorts the rest of the current member the other way round, and then back.
  void resortMember() {
    read();
    if (!previous_) return;
    const size_t start = next_ - 1;
    sort_.startResortRange();
    while (read() >= 2 && !HasFailure()) continue;
    sort_.endResortRange();
    // The loop reads one record past the member unless the list ended, and that record is not part
    // of the range.
    const size_t end = previous_ ? next_ - 1 : next_;
    // The second turn restores the order. Otherwise the model would no longer be sorted and the
    // binary search in lookUp() would go wrong.
    for (int turn = 0; turn < 2; ++turn) {
      direction_ = -direction_;
      std::sort(model_.begin() + start, model_.begin() + end, order());
      ASSERT_OK(sort_.resortRange(2, false));
      void* record = nullptr;
      ASSERT_OK(sort_.getFirstRecordInRange(&record));
      // Leaves next_ at end and previous_ at the last record of the range, from where ordinary
      // reading has to go on.
      for (next_ = start; next_ < end && !HasFailure();) {
        expectNext(record);
        ASSERT_OK(sort_.getNextRecordInRange(&record));
      }
      EXPECT_EQ(record, nullptr);
    }
  }

  ZuSort sort_{GetParam().length};
  int direction_ = 1;
  std::vector<Key> model_;
  size_t next_ = 0;
  std::optional<Key> previous_;
};

TEST_P(RecordSortWalk, AgreesWithASortedList) {
  ASSERT_OK(sort_.addKey(SortKeyFlag::Binary, 0, 1));
  ASSERT_OK(sort_.addKey(SortKeyFlag::Binary, 1, 1));
  ASSERT_OK(sort_.addKey(SortKeyFlag::Custom, 2, 1));
  ASSERT_OK(sort_.setKeyFunction(2, compareRanks, &direction_));
  add(GetParam().count);
  // A failed assertion in a helper only leaves that helper, so the loops ask HasFailure()
  // themselves to stop.
  for (int step = 0; step < 200 && !HasFailure(); ++step) {
    // Of 40 draws, one adds records, one turns the whole order round, 12 search, 8 resort a member
    // and 18 read up to 19 records.
    const uint32_t choice = random_() % 40;
    if (choice == 0) {
      add(3);
    } else if (choice == 1) {
      direction_ = -direction_;
      ASSERT_OK(sort_.reSort());
      startAfresh();
    } else if (choice < 14) {
      lookUp();
    } else if (choice < 22) {
      resortMember();
    } else {
      for (uint32_t left = random_() % 20; left > 0; --left) read();
    }
  }
  // A last pass from the first record to the end shows that no step lost or doubled a record.
  void* record = nullptr;
  ASSERT_OK(sort_.getFirstRecord(&record));
  next_ = 0;
  for (expectNext(record); previous_ && !HasFailure();) read();
}

// With two buffers, the shapes start with 3 runs (1,310 records in each full one), 12 runs (130)
// and 22 runs (14); the first shape stays in memory.
INSTANTIATE_TEST_SUITE_P(, RecordSortWalk,
                         testing::Values(Shape{"InMemory", 100, 2000, kAllBuffers},
                                         Shape{"LargeCaches", 100, 3000, 2},
                                         Shape{"SmallCaches", 1000, 1500, 2},
                                         Shape{"SharedSlots", 9000, 300, 2}),
                         [](const auto& shape) { return shape.param.name; });

}  // namespace
}  // namespace zu
