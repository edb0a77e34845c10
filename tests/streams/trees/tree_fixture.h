#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "streams/trees/tree.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu::test {

// Data of any length that a tree takes. Only its first word matters.
using Data = std::array<uint32_t, 256>;

using Entry = std::pair<uint32_t, uint32_t>;
using Entries = std::vector<Entry>;

// With keys of 4 bytes, these give nodes of 48, 5, 3 and 2 keys.
inline constexpr uint16_t kDataLengths[] = {4, 380, 600, 1000};

// The entry that getFirst or one of its kin finds.
template <typename Getter>
std::optional<Entry> get(ZuTree& tree, Getter getter, ZuTreeIterator* iterator = nullptr) {
  uint32_t key = 0;
  Data data;
  bool found = false;
  EXPECT_OK((tree.*getter)(&key, data.data(), &found, iterator));
  return found ? std::optional(Entry{key, data[0]}) : std::nullopt;
}

inline std::optional<uint32_t> dataOf(ZuTree& tree, uint32_t key) {
  Data data;
  bool found = false;
  EXPECT_OK(tree.getData(&key, data.data(), &found));
  return found ? std::optional(data[0]) : std::nullopt;
}

// Also checks that the count and a walk backwards agree.
inline Entries entriesOf(ZuTree& tree) {
  ZuTreeIterator iterator;
  const auto walk = [&](auto start, auto step) {
    Entries entries;
    for (auto entry = get(tree, start, &iterator); entry; entry = get(tree, step, &iterator)) {
      entries.push_back(*entry);
    }
    return entries;
  };
  Entries forwards = walk(&ZuTree::getFirst, &ZuTree::getNext);
  const Entries backwards = walk(&ZuTree::getLast, &ZuTree::getPrevious);
  EXPECT_EQ(forwards, Entries(backwards.rbegin(), backwards.rend()));
  EXPECT_EQ(forwards.size(), tree.count());
  return forwards;
}

class TreeFixture : public testing::Test {
 protected:
  ~TreeFixture() override { EXPECT_TRUE(folder_.list().empty()); }

  uint32_t below(size_t limit) { return random_() % limit; }

  // Lets the disk fill up at some point of a change, and then makes the change again.
  template <typename Change>
  void despiteFullDisk(Change change) {
    {
      const FullDisk disk(size_t{below(6)} * ZuTmpFile::kBlockSize);
      if (succeeded(change())) return;
    }
    ++failures_;
    EXPECT_EQ(errors_.take(), std::vector{Message::DiskFull});
    EXPECT_OK(change());
  }

  ErrorCapture errors_;
  TempDirectory folder_;
  ScopedVariable variable_{"ZU_TMPDIR", folder_.path()};
  std::mt19937 random_{1};
  int failures_ = 0;
};

}  // namespace zu::test
