#pragma once

// Failures of memory and disk. They strike only the library's own calls, on the calling thread.

#include <cstddef>

namespace zu::test {

// Lets so many allocations succeed and fails the next one.
class FailingAllocation {
 public:
  explicit FailingAllocation(size_t successes = 0);
  FailingAllocation(const FailingAllocation&) = delete;
  ~FailingAllocation();

  bool happened() const;
};

// Lets so many more bytes be written to regular files, and then answers ENOSPC. It does not reach
// the writes inside stdio; for those there is /dev/full.
class FullDisk {
 public:
  explicit FullDisk(size_t bytesLeft = 0);
  FullDisk(const FullDisk&) = delete;
  ~FullDisk();

  bool happened() const;
};

}  // namespace zu::test
