#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// Whether a container destroys its items when it goes itself.
enum class Ownership { Borrowed = 0, Owned = 1 };

// A growable array of object pointers; ArrayOf<T> (array_of.h) is the same without the casts.
// Indexes are not checked, and the only failure is lack of memory.
class ZU_API ZuArray : public ZuObject {
 public:
  static constexpr uint32_t kDefaultGrowStep = 16;
  static constexpr uint32_t kDoubling = 0;

  constexpr explicit ZuArray(Ownership ownership = Ownership::Borrowed) : ownership_(ownership) {}
  ZuArray(const ZuArray&) = delete;
  ZuArray& operator=(const ZuArray&) = delete;
  ~ZuArray() override;

  uint32_t count() const { return count_; }
  uint32_t capacity() const { return capacity_; }
  bool empty() const { return count_ == 0; }
  Ownership ownership() const { return ownership_; }
  void setOwnership(Ownership ownership) { ownership_ = ownership; }

  ZuObject* at(uint32_t index) const { return static_cast<ZuObject*>(slots_[index]); }

  // Overwrites a slot below the capacity. Neither the count nor the old item is touched.
  void setAt(uint32_t index, ZuObject* item) { slots_[index] = item; }

  // The slots gained when the array is full, or kDoubling.
  void setGrowStep(uint32_t step) { growStep_ = step; }

  // A sparse array may have items in any slot up to its capacity, with nulls between them.
  void setSparse(bool sparse) { sparse_ = sparse; }

  // Works in the caller's slots, of which `count` are in use, until it outgrows them.
  void borrowBuffer(std::span<void*> slots, uint32_t count);

  // Gives the array a new buffer of null slots.
  ZuStatus setInitialSize(uint32_t capacity);

  // Adds `step` to the capacity modulo 2^32, so that a step can also lower it; kDoubling doubles
  // it. Items that are not kept, or no longer fit, are forgotten but not destroyed.
  ZuStatus increaseSize(uint32_t step, bool keepContents, bool unused = true);

  // Cuts count and capacity down to the size, without destroying an item.
  ZuStatus shrink(uint32_t size);

  // When these fail, the item stays the caller's.
  ZuStatus add(const ZuObject* item) { return addAtIndex(item, count_); }
  ZuStatus addAtIndex(const ZuObject* item, uint32_t index);

  // The delete operations destroy items whoever owns them; removing never does.
  void removeAtIndex(uint32_t index);
  void deleteAtIndex(uint32_t index);
  void deleteContents();

  // Looks for that very object, not for an equal one.
  bool doesExist(const ZuObject* item) const;

 protected:
  std::span<void*> items() const { return {slots_, count_}; }
  void*& slot(uint32_t index) const { return slots_[index]; }
  ZuStatus insertSlot(void* value, uint32_t index);
  void releaseContents(void (*release)(void*));

 private:
  ZuStatus replaceBuffer(uint64_t capacity, uint32_t slotsToKeep);
  void setBuffer(void** slots, uint32_t capacity, Ownership ownership);
  uint64_t doubledCapacity() const;

  void** slots_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t count_ = 0;
  uint32_t growStep_ = kDefaultGrowStep;
  Ownership ownership_;
  Ownership bufferOwnership_ = Ownership::Borrowed;
  bool sparse_ = false;
};

// An array of ramAllocC blocks.
class ZU_API ZuArrayPVoid : public ZuArray {
 public:
  using ZuArray::ZuArray;
  ~ZuArrayPVoid() override;

  void* at(uint32_t index) const { return slot(index); }
  void setAt(uint32_t index, void* block) { slot(index) = block; }

  ZuStatus add(void* block) { return insertSlot(block, count()); }
  ZuStatus addAtIndex(void* block, uint32_t index) { return insertSlot(block, index); }

  void deleteAtIndex(uint32_t index);
  void deleteContents();
};

}  // namespace zu
