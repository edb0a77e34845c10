#pragma once

// Failures of memory and disk. They strike only the library's own calls, on the calling thread.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/core/status.h"

namespace zu::test {

// Lets so many allocations succeed and fails the next one.
class FailingAllocation {
 public:
  explicit FailingAllocation(size_t successes = 0);
  FailingAllocation(const FailingAllocation&) = delete;
  ~FailingAllocation();

  bool happened() const;
};

// Runs the scenario with its first allocation failing, then with its second, and so on, and at last
// undisturbed. Each run starts with an empty error list, and must end in success or in failure with
// the out-of-memory mark; the last one must succeed.
void forEachFailingAllocation(const std::function<ZuStatus()>& scenario);

// Lets so many more bytes be written to regular files, and then answers ENOSPC. It does not reach
// the writes inside stdio; for those there is /dev/full.
class FullDisk {
 public:
  explicit FullDisk(size_t bytesLeft = 0);
  FullDisk(const FullDisk&) = delete;
  ~FullDisk();

  bool happened() const;
};

// Remembers what was in every block that the calling thread frees or reallocates, the test's own
// included, to show that a secret was wiped.
class ReleasedMemory {
 public:
  ReleasedMemory();
  ReleasedMemory(const ReleasedMemory&) = delete;
  ~ReleasedMemory();

  bool contains(std::string_view bytes) const { return contents_.find(bytes) != std::string::npos; }
  bool contains(std::u16string_view text) const {
    return contains({reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)});
  }

 private:
  std::string contents_;
};

}  // namespace zu::test
