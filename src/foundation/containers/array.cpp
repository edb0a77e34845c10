#include "foundation/containers/array.h"

#include <algorithm>
#include <utility>

#include "foundation/core/posting.h"

namespace zu {

ZuArray::~ZuArray() {
  if (ownership_ == Ownership::Owned) deleteContents();
  setBuffer(nullptr, 0, Ownership::Borrowed);
}

void ZuArray::borrowBuffer(std::span<void*> slots, uint32_t count) {
  count_ = count;
  setBuffer(slots.data(), static_cast<uint32_t>(slots.size()), Ownership::Borrowed);
}

ZuStatus ZuArray::setInitialSize(uint32_t capacity) { return replaceBuffer(capacity, 0); }

ZuStatus ZuArray::increaseSize(uint32_t step, bool keepContents, bool) {
  const uint64_t capacity = step == kDoubling ? doubledCapacity() : uint32_t{capacity_ + step};
  if (keepContents) return replaceBuffer(capacity, capacity_);

  const uint32_t count = count_;
  setBuffer(nullptr, 0, Ownership::Borrowed);
  ZU_TRY(replaceBuffer(capacity, 0));
  count_ = std::min(count, capacity_);
  return ZuStatus::Success;
}

ZuStatus ZuArray::shrink(uint32_t size) {
  count_ = capacity_ = std::min(size, capacity_);
  if (capacity_ == 0) setBuffer(nullptr, 0, Ownership::Borrowed);
  if (bufferOwnership_ == Ownership::Borrowed) return ZuStatus::Success;

  void* block = slots_;
  ZU_TRY(ramResize(&block, bytesIn<void*>(capacity_)));
  slots_ = static_cast<void**>(block);
  return ZuStatus::Success;
}

ZuStatus ZuArray::addAtIndex(const ZuObject* item, uint32_t index) {
  return insertSlot(const_cast<ZuObject*>(item), index);
}

void ZuArray::removeAtIndex(uint32_t index) {
  if (index < count_) {
    std::copy(slots_ + index + 1, slots_ + count_, slots_ + index);
    index = --count_;
  }
  slots_[index] = nullptr;
}

void ZuArray::deleteAtIndex(uint32_t index) {
  delete at(index);
  removeAtIndex(index);
}

void ZuArray::deleteContents() {
  releaseContents([](void* item) { delete static_cast<ZuObject*>(item); });
}

bool ZuArray::doesExist(const ZuObject* item) const {
  return std::find(slots_, slots_ + count_, item) != slots_ + count_;
}

ZuStatus ZuArray::insertSlot(void* value, uint32_t index) {
  if (count_ == capacity_) {
    const uint64_t capacity =
        growStep_ == kDoubling ? doubledCapacity() : uint64_t{capacity_} + growStep_;
    ZU_TRY(replaceBuffer(capacity, capacity_));
  }
  std::copy_backward(slots_ + index, slots_ + count_, slots_ + count_ + 1);
  slots_[index] = value;
  ++count_;
  return ZuStatus::Success;
}

void ZuArray::releaseContents(void (*release)(void*)) {
  for (void*& item : std::span(slots_, sparse_ ? capacity_ : count_)) {
    release(std::exchange(item, nullptr));
  }
  count_ = 0;
}

ZuStatus ZuArray::replaceBuffer(uint64_t capacity, uint32_t slotsToKeep) {
  if (capacity > UINT32_MAX) return failOutOfMemory();
  RamPtr<void*[]> slots = ramAllocArray<void*>(capacity);
  if (!slots) return ZuStatus::Failure;

  const auto size = static_cast<uint32_t>(capacity);
  void** gained = std::copy_n(slots_, std::min(slotsToKeep, size), slots.get());
  std::fill(gained, slots.get() + size, nullptr);
  setBuffer(slots.release(), size, Ownership::Owned);
  return ZuStatus::Success;
}

void ZuArray::setBuffer(void** slots, uint32_t capacity, Ownership ownership) {
  if (bufferOwnership_ == Ownership::Owned) ramFreeC(slots_);
  slots_ = slots;
  capacity_ = capacity;
  count_ = std::min(count_, capacity);
  bufferOwnership_ = ownership;
}

uint64_t ZuArray::doubledCapacity() const { return std::max<uint64_t>(uint64_t{capacity_} * 2, 1); }

ZuArrayPVoid::~ZuArrayPVoid() {
  if (ownership() == Ownership::Owned) deleteContents();
}

void ZuArrayPVoid::deleteAtIndex(uint32_t index) {
  ramFreeC(at(index));
  removeAtIndex(index);
}

void ZuArrayPVoid::deleteContents() { releaseContents(ramFreeC); }

}  // namespace zu
