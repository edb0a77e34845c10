#include "foundation/containers/semaphore_info.h"

#include <sys/sem.h>

#include <algorithm>

#include "foundation/containers/array_of.h"

namespace zu {

ZuSemaphoreInfo::~ZuSemaphoreInfo() {
  for (const Set& set : sets()) semctl(set.id, 0, IPC_RMID);
  while (!semaphores_.empty()) semaphores_.deleteAtIndex(semaphores_.count() - 1);
}

bool ZuSemaphoreInfo::addSet(const Set& set) {
  if (setCount_ == kMaximumSets) return false;
  sets_[setCount_++] = set;
  return true;
}

bool ZuSemaphoreInfo::availableSemaphore() const {
  return std::ranges::any_of(sets(), [](const Set& set) { return set.users < set.maximumUsers; });
}

void ZuSemaphoreInfo::allocateSemaphore(ZuSemaphore*) {}

void ZuSemaphoreInfo::remove(const ZuSemaphore* semaphore) {
  const ItemsOf<ZuSemaphore> attached(semaphores_);
  const auto found = std::find(attached.begin(), attached.end(), semaphore);
  if (found != attached.end()) semaphores_.removeAtIndex(found.index());
}

}  // namespace zu
