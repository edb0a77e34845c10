#include "hook/bound_words.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <span>

#include "hook/elf_object.h"
#include "hook/interposed.h"
#include "hook/system.h"

namespace zu {
namespace {

struct Word {
  uintptr_t* address;
  void* hooked;
};

// Taken over a batch at a time; an object has rarely more than one word for each function.
constexpr size_t kBatch = 2 * kFunctionCount;

class Batch {
 public:
  bool add(const Word& word) {
    words_[count_++] = word;
    return count_ < words_.size();
  }
  bool empty() const { return count_ == 0; }
  void clear() { count_ = 0; }

  // The protection of each page as the system has it now, for all the words at once.
  void store();

 private:
  void storeWithin(uintptr_t begin, uintptr_t end, int protection);

  std::array<Word, kBatch> words_{};
  size_t count_ = 0;
};

long call(long number, auto... arguments) {
  return systemFunctions().syscall(number, arguments...);
}

int protectionOf(const char* flags) {
  return (flags[0] == 'r' ? PROT_READ : 0) | (flags[1] == 'w' ? PROT_WRITE : 0) |
         (flags[2] == 'x' ? PROT_EXEC : 0);
}

uintptr_t hexadecimal(const char*& text, const char* end) {
  uintptr_t value = 0;
  for (; text < end; ++text) {
    const char c = *text;
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) break;
    value = value * 16 + static_cast<uintptr_t>(digit);
  }
  return value;
}

// A word in a page that is not writable gets the page writable for as long as it takes to store
// it. One that cannot be made so keeps what the loader stored.
void Batch::storeWithin(uintptr_t begin, uintptr_t end, int protection) {
  const auto page = static_cast<uintptr_t>(systemFunctions().pageSize());
  for (Word& word : std::span(words_).first(count_)) {
    const auto address = reinterpret_cast<uintptr_t>(word.address);
    if (!word.hooked || address < begin || address >= end) continue;
    const auto value = reinterpret_cast<uintptr_t>(word.hooked);
    word.hooked = nullptr;
    if (protection & PROT_WRITE) {
      std::atomic_ref(*word.address).store(value);
      continue;
    }
    const uintptr_t start = address & ~(page - 1);
    if (call(SYS_mprotect, start, page, protection | PROT_WRITE) != 0) continue;
    std::atomic_ref(*word.address).store(value);
    call(SYS_mprotect, start, page, protection);
  }
}

// Reads the process's map of its memory, a line at a time: "begin-end rwxp offset ...".
void Batch::store() {
  const long file = call(SYS_openat, AT_FDCWD, "/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  char text[4096];
  size_t held = 0;
  for (;;) {
    const long count = call(SYS_read, file, text + held, sizeof text - held);
    if (count <= 0) break;
    held += static_cast<size_t>(count);
    const char* line = text;
    for (const char* end;
         (end = static_cast<const char*>(std::memchr(line, '\n', text + held - line)));
         line = end + 1) {
      const char* at = line;
      const uintptr_t begin = hexadecimal(at, end);
      if (at == end || *at++ != '-') continue;
      const uintptr_t finish = hexadecimal(at, end);
      if (end - at < 5 || *at++ != ' ') continue;
      storeWithin(begin, finish, protectionOf(at));
    }
    held = static_cast<size_t>(text + held - line);
    std::memmove(text, line, held);
    if (held == sizeof text) held = 0;  // a line longer than the buffer names no page of ours
  }
  call(SYS_close, file);
}

}  // namespace

void takeOverBoundWords(const link_map& object) {
  if (!systemFunctions().syscall) return;
  const KeepingErrno keep;
  Batch batch;
  ElfObject(object).forEachBinding([&](const Binding& binding) {
    const Interposed* function = findInterposed(binding.name);
    if (!function) return;
    void* const original = driverManagerFunction(functionOf(*function));
    if (!original ||
        std::atomic_ref(*binding.word).load() != reinterpret_cast<uintptr_t>(original)) {
      return;
    }
    if (!batch.add({binding.word, function->hooked()})) {
      batch.store();
      batch.clear();
    }
  });
  if (!batch.empty()) batch.store();
}

}  // namespace zu
