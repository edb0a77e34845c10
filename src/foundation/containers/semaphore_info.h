#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "foundation/containers/array.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/semaphore.h"

namespace zu {

// An array of semaphores, which it does not own.
class ZU_API SemArray : public ZuArray {
 public:
  // Both do nothing: the array is not locked.
  void GetSemaphore() {}
  void FreeSemaphore() {}

  uint16_t getCount() const { return static_cast<uint16_t>(count()); }
  ZuSemaphore* at(uint16_t index) const { return static_cast<ZuSemaphore*>(ZuArray::at(index)); }
};

// Owns up to ten System V semaphore sets, and the semaphores that are attached to it. The library
// itself creates none.
class ZU_API ZuSemaphoreInfo : public ZuObject {
 public:
  struct Set {
    uint16_t maximumUsers;
    uint16_t users;
    int32_t id;
  };

  // Removes the sets from the system and deletes the semaphores.
  ~ZuSemaphoreInfo() override;

  SemArray& semaphores() { return semaphores_; }

  // False when the table is full.
  bool addSet(const Set& set);

  // True when some set can take another user.
  bool availableSemaphore() const;

  // Does nothing.
  void allocateSemaphore(ZuSemaphore* semaphore);

  // Detaches the semaphore without deleting it.
  void remove(const ZuSemaphore* semaphore);

 private:
  static constexpr size_t kMaximumSets = 10;

  std::span<const Set> sets() const { return {sets_.data(), setCount_}; }

  std::array<Set, kMaximumSets> sets_{};
  uint16_t setCount_ = 0;
  SemArray semaphores_;
};

}  // namespace zu
