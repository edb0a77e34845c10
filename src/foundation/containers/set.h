#pragma once

#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// An open-addressing hash table of non-null pointers, which it does not own. A subclass says how
// they hash and when they are equal. An operation that fails leaves the set as it was.
class ZU_API ZuSet : public ZuObject {
 public:
  virtual uint32_t doHash(void* item) = 0;
  virtual bool areEqual(void* stored, void* item) = 0;

  uint32_t count() const { return count_; }
  uint32_t highWaterCount() const { return highWaterCount_; }
  uint32_t tableSize() const { return tableSize_; }

  // The item in a slot of the table, or null.
  void* at(uint32_t index) const { return index < slots_.size() ? slots_[index] : nullptr; }

  // Both make a table for so many items, and keep those that are there.
  ZuStatus initialize(uint32_t capacity) { return resize(capacity); }
  ZuStatus resize(uint32_t capacity);

  // Sets, and gives, the size of the table for so many items; the next add() builds it. Only for
  // an empty set.
  uint32_t setCapacity(uint32_t capacity);

  // The number of items that the table takes before it grows.
  uint32_t getCapacity() const;

  // The item takes the place of an equal one.
  ZuStatus add(void* item);

  // The slot of an equal item, or the empty slot where this one would go.
  uint32_t findIndexOf(void* item);

  // The slot where the search for a hash begins.
  uint32_t startIndex(uint32_t hash) const;

  // Forgets the items and gives up the table.
  void reset();

 protected:
  // Told of an item that has lost its place to an equal one.
  virtual void itemReplaced(void* item);

  // Empties the table, from the last slot to the first.
  void releaseItems(void (*release)(void*));

  // The first slot on the hash's path that is empty or holds a matching item.
  template <typename Predicate>
  uint32_t probe(uint32_t hash, Predicate matches) const {
    uint32_t index = startIndex(hash);
    while (at(index) && !matches(at(index))) index = (index == 0 ? tableSize_ : index) - 1;
    return index;
  }

 private:
  Buffer<void*> slots_;
  uint32_t tableSize_ = 0;
  uint32_t count_ = 0;
  uint32_t highWaterCount_ = 0;
};

}  // namespace zu
