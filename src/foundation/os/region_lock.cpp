#include "foundation/os/region_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "foundation/core/critical_section.h"
#include "foundation/core/object.h"
#include "foundation/core/posting.h"
#include "foundation/core/thread_data.h"
#include "foundation/os/file.h"
#include "foundation/os/record_lock.h"
#include "foundation/os/system_error.h"

namespace zu {
namespace {

constexpr int64_t kNoEnd = INT64_MAX;

// Bytes of a file, as one process sees them: a child does not inherit its parent's locks.
struct Region {
  pid_t process;
  dev_t device;
  ino_t inode;
  int64_t start;
  int64_t end;

  bool operator==(const Region&) const = default;

  bool overlaps(const Region& other) const {
    return process == other.process && device == other.device && inode == other.inode &&
           start < other.end && other.start < end;
  }
};

struct Holding : ZuObject {
  Holding(const Region& held, Holding* older) : region(held), next(older) {}

  Region region;
  Holding* next;
  uint32_t thread = bosGetThreadID();
  uint32_t count = 1;
};

// The system knows only which process holds a lock; this list knows which thread.
constinit ZuCriticalSection RegionLockTableLock;
constinit Holding* holdings = nullptr;

// The link that leads to the first such holding; it is null when there is none.
template <typename Predicate>
Holding*& findHolding(Predicate wanted) {
  Holding** link = &holdings;
  while (*link && !wanted(**link)) link = &(*link)->next;
  return *link;
}

Holding*& ownHolding(const Region& region) {
  return findHolding([&](const Holding& holding) {
    return holding.region == region && holding.thread == bosGetThreadID();
  });
}

ZuStatus setSystemLock(int file, RecordLock lock, const Region& region) {
  if (setRecordLock(file, lock, region.start,
                    region.end == kNoEnd ? 0 : region.end - region.start)) {
    return ZuStatus::Success;
  }
  return errno == EACCES ? fail(Message::FileLocked) : failWithSystemError(errno);
}

// Unlocks the parts of a region that no holding covers any more.
ZuStatus unlockUncovered(int file, const Region& region) {
  if (region.start >= region.end) return ZuStatus::Success;
  const Holding* kept =
      findHolding([&](const Holding& holding) { return holding.region.overlaps(region); });
  if (!kept) return setSystemLock(file, RecordLock::None, region);

  Region before = region;
  Region after = region;
  before.end = kept->region.start;
  after.start = kept->region.end;
  ZU_TRY(unlockUncovered(file, before));
  return unlockUncovered(file, after);
}

ZuStatus lockRegion(int file, const Region& region) {
  const auto isRival = [&](const Holding& holding) {
    return holding.thread != bosGetThreadID() && holding.region.overlaps(region);
  };
  if (findHolding(isRival)) return fail(Message::FileLocked);

  // Also for a range that is held already: closing any descriptor of a file drops its locks.
  ZU_TRY(setSystemLock(file, RecordLock::Write, region));
  if (Holding* own = ownHolding(region)) {
    ++own->count;
  } else if (auto* added = new Holding(region, holdings)) {
    holdings = added;
  } else {
    static_cast<void>(unlockUncovered(file, region));
    return fail(Message::SystemOutOfMemory);
  }
  return ZuStatus::Success;
}

ZuStatus releaseRegion(int file, const Region& region) {
  Holding*& own = ownHolding(region);
  if (!own || --own->count > 0) return ZuStatus::Success;
  const std::unique_ptr<Holding> released(std::exchange(own, own->next));
  return unlockUncovered(file, region);
}

}  // namespace

ZuStatus bosRegionLock(int file, bool release, int64_t start, uint32_t length) {
  if (file == kNoFile) return ZuStatus::Success;
  if (start < 0) return failWithSystemError(EINVAL);
  struct stat status {};
  ZU_TRY(checkSystemCall(fstat(file, &status)));
  const int64_t end = length == 0 || length > kNoEnd - start ? kNoEnd : start + length;
  const Region region{getpid(), status.st_dev, status.st_ino, start, end};

  const LockGuard guard(RegionLockTableLock);
  return release ? releaseRegion(file, region) : lockRegion(file, region);
}

}  // namespace zu
