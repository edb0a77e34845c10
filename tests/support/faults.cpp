// The test program defines malloc, write and their kin itself, and so comes between the library
// and the system.

#include "support/faults.h"

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "foundation/core/module_name.h"
#include "support/error_capture.h"

// The sanitizers allocate before they are ready to watch anything.
#define UNWATCHED __attribute__((no_sanitize("address", "thread", "undefined")))

extern "C" {
void* __libc_malloc(size_t) noexcept;
void* __libc_realloc(void*, size_t) noexcept;
void __libc_free(void*);
__attribute__((weak)) void __interceptor_free(void*);
__attribute__((weak)) void* __interceptor_malloc(size_t) noexcept;
__attribute__((weak)) void* __interceptor_realloc(void*, size_t) noexcept;
}

namespace zu::test {
namespace {

struct Fault {
  bool armed;
  bool happened;
  size_t allowance;
};

constinit thread_local Fault memory{};
constinit thread_local Fault disk{};
constinit thread_local std::string* released = nullptr;

struct CodeRange {
  uintptr_t begin = 0;
  uintptr_t end = 0;
};

int findLibraryCode(dl_phdr_info* object, size_t, void* result) {
  if (std::string_view(object->dlpi_name).find(BASEHINST) == std::string_view::npos) return 0;
  for (int i = 0; i < object->dlpi_phnum; ++i) {
    const auto& segment = object->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    const uintptr_t begin = object->dlpi_addr + segment.p_vaddr;
    *static_cast<CodeRange*>(result) = {begin, begin + segment.p_memsz};
  }
  return 1;
}

bool inLibrary(const void* code) {
  static const CodeRange library = [] {
    CodeRange range;
    dl_iterate_phdr(findLibraryCode, &range);
    return range;
  }();
  const auto address = reinterpret_cast<uintptr_t>(code);
  return address >= library.begin && address < library.end;
}

UNWATCHED bool allocationFails(const void* caller) {
  if (!memory.armed || !inLibrary(caller) || memory.allowance-- > 0) return false;
  memory.armed = false;
  memory.happened = true;
  errno = ENOMEM;
  return true;
}

UNWATCHED void noteRelease(void* block) {
  if (!released || !block) return;
  std::string* contents = released;
  released = nullptr;  // appending releases memory too
  contents->append(static_cast<const char*>(block), malloc_usable_size(block));
  released = contents;
}

// Cuts the size of a write down to the room that is left; false when there is none.
bool fitOnDisk(const void* caller, int descriptor, size_t& size) {
  struct stat file {};
  if (!disk.armed || size == 0 || !inLibrary(caller) || fstat(descriptor, &file) != 0 ||
      !S_ISREG(file.st_mode)) {
    return true;
  }
  disk.happened |= size > disk.allowance;
  size = std::min(size, disk.allowance);
  disk.allowance -= size;
  if (size == 0) errno = ENOSPC;
  return size != 0;
}

template <typename Function>
Function* systemFunction(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

FailingAllocation::FailingAllocation(size_t successes) { memory = {true, false, successes}; }
FailingAllocation::~FailingAllocation() { memory = {}; }
bool FailingAllocation::happened() const { return memory.happened; }

void forEachFailingAllocation(const std::function<ZuStatus()>& scenario) {
  ErrorCapture errors;
  for (size_t successes = 0;; ++successes) {
    SCOPED_TRACE(testing::Message() << "after " << successes << " allocations");
    const FailingAllocation failure(successes);
    const ZuStatus status = scenario();
    if (!failure.happened()) {
      EXPECT_OK(status);
      EXPECT_GT(successes, 0U) << "the scenario allocates nothing";
      return;
    }
    ASSERT_TRUE(succeeded(status) || errors.outOfMemory());
    errors.take();
  }
}

FullDisk::FullDisk(size_t bytesLeft) { disk = {true, false, bytesLeft}; }
FullDisk::~FullDisk() { disk = {}; }
bool FullDisk::happened() const { return disk.happened; }

ReleasedMemory::ReleasedMemory() { released = &contents_; }
ReleasedMemory::~ReleasedMemory() { released = nullptr; }

extern "C" UNWATCHED void free(void* block) noexcept {
  noteRelease(block);
  return __interceptor_free ? __interceptor_free(block) : __libc_free(block);
}

extern "C" UNWATCHED void* malloc(size_t size) noexcept {
  if (allocationFails(__builtin_return_address(0))) return nullptr;
  return __interceptor_malloc ? __interceptor_malloc(size) : __libc_malloc(size);
}

extern "C" UNWATCHED void* realloc(void* block, size_t size) noexcept {
  if (allocationFails(__builtin_return_address(0))) return nullptr;
  noteRelease(block);
  return __interceptor_realloc ? __interceptor_realloc(block, size) : __libc_realloc(block, size);
}

extern "C" ssize_t write(int descriptor, const void* bytes, size_t size) {
  static const auto real = systemFunction<ssize_t(int, const void*, size_t)>("write");
  if (!fitOnDisk(__builtin_return_address(0), descriptor, size)) return -1;
  return real(descriptor, bytes, size);
}

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off64_t offset) {
  static const auto real = systemFunction<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
  if (!fitOnDisk(__builtin_return_address(0), descriptor, size)) return -1;
  return real(descriptor, bytes, size, offset);
}

}  // namespace zu::test
