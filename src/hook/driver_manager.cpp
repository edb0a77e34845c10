#include "hook/driver_manager.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "hook/elf_object.h"
#include "hook/interposed.h"
#include "hook/raw_system_call.h"

namespace zu {
namespace {

constexpr std::string_view kDriverManagerName = "libodbc.so.2";

constinit std::atomic<bool> takenOver = false;

// The pages of the symbol table that are changed, and their protection as the loader left it.
struct Pages {
  uintptr_t begin;
  uintptr_t end;
  size_t size;
  int protection[8];  // of each page from begin; a table of more than 8 pages is not changed
};

// As the kernel tells the process at its start. Zero if it cannot be read.
size_t pageSize() {
  const long file = rawSystemCall(SYS_openat, AT_FDCWD, reinterpret_cast<long>("/proc/self/auxv"),
                                  O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  size_t size = 0;
  uintptr_t entry[2] = {};
  while (size == 0 && rawSystemCall(SYS_read, file, reinterpret_cast<long>(entry), sizeof entry) ==
                          static_cast<long>(sizeof entry)) {
    if (entry[0] == AT_NULL) break;
    if (entry[0] == AT_PAGESZ) size = entry[1];
  }
  rawSystemCall(SYS_close, file, 0, 0);
  return size;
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

// Notes the protection of the pages of ours that one line of the process's map of its memory
// covers: "begin-end rwxp offset ...".
void notePages(const char* line, const char* end, Pages& pages) {
  const char* at = line;
  const uintptr_t begin = hexadecimal(at, end);
  if (at == end || *at++ != '-') return;
  const uintptr_t finish = hexadecimal(at, end);
  if (end - at < 5 || *at++ != ' ') return;
  for (size_t page = 0; page * pages.size < pages.end - pages.begin; ++page) {
    const uintptr_t address = pages.begin + page * pages.size;
    if (address >= begin && address < finish) pages.protection[page] = protectionOf(at);
  }
}

// Reads the process's map of its memory, a line at a time. False where a page is not found.
bool findProtections(Pages& pages) {
  for (int& protection : pages.protection) protection = -1;
  const long file = rawSystemCall(SYS_openat, AT_FDCWD, reinterpret_cast<long>("/proc/self/maps"),
                                  O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  char text[4096];
  size_t held = 0;
  for (long count = 0; (count = rawSystemCall(SYS_read, file, reinterpret_cast<long>(text + held),
                                              static_cast<long>(sizeof text - held))) > 0;) {
    held += static_cast<size_t>(count);
    const char* line = text;
    for (const char* end;
         (end = static_cast<const char*>(std::memchr(line, '\n', text + held - line)));
         line = end + 1) {
      notePages(line, end, pages);
    }
    held = static_cast<size_t>(text + held - line);
    std::memmove(text, line, held);
    if (held == sizeof text) held = 0;  // a line longer than the buffer names no page of ours
  }
  rawSystemCall(SYS_close, file, 0, 0);
  for (size_t page = 0; page * pages.size < pages.end - pages.begin; ++page) {
    if (pages.protection[page] < 0) return false;
  }
  return true;
}

bool protect(const Pages& pages, bool writable) {
  bool done = true;
  for (size_t page = 0; page * pages.size < pages.end - pages.begin; ++page) {
    const int protection = pages.protection[page] | (writable ? PROT_WRITE : 0);
    done &= rawSystemCall(SYS_mprotect, static_cast<long>(pages.begin + page * pages.size),
                          static_cast<long>(pages.size), protection) == 0;
  }
  return done;
}

// Each ODBC function that the driver manager defines, with its symbol.
struct Found {
  ElfW(Sym) * symbol[kFunctionCount];
  uintptr_t lowest = UINTPTR_MAX;
  uintptr_t highest = 0;
};

Found findFunctions(const ElfObject& manager) {
  Found found{};
  for (const Function function : kFunctions) {
    const ElfW(Sym)* symbol = manager.find(interposed(function).name);
    found.symbol[static_cast<size_t>(function)] = const_cast<ElfW(Sym)*>(symbol);
    if (!symbol) continue;
    const auto at = reinterpret_cast<uintptr_t>(symbol);
    if (at < found.lowest) found.lowest = at;
    if (at + sizeof *symbol > found.highest) found.highest = at + sizeof *symbol;
  }
  return found;
}

}  // namespace

// The loader has mapped it but relocated nothing that could bind to it yet. The symbol table lies
// in pages that the loader has mapped read-only, which are made writable for as long as it takes.
bool takeOverDriverManager(const link_map& object) {
  const ElfObject manager(object);
  if (manager.soname() != kDriverManagerName || takenOver.load(std::memory_order_acquire)) {
    return false;
  }
  Found found = findFunctions(manager);
  if (found.highest == 0) return false;
  Pages pages{};
  pages.size = pageSize();
  if (pages.size == 0) return false;
  pages.begin = found.lowest & ~(pages.size - 1);
  pages.end = (found.highest + pages.size - 1) & ~(pages.size - 1);
  if (pages.end - pages.begin > sizeof pages.protection / sizeof *pages.protection * pages.size ||
      !findProtections(pages) || !protect(pages, true)) {
    return false;
  }
  for (const Function function : kFunctions) {
    ElfW(Sym)* const symbol = found.symbol[static_cast<size_t>(function)];
    if (!symbol) continue;
    setDriverManagerFunction(function, reinterpret_cast<void*>(manager.addressOf(*symbol)));
    symbol->st_value = reinterpret_cast<uintptr_t>(interposed(function).hooked()) - manager.base();
  }
  protect(pages, false);
  takenOver.store(true, std::memory_order_release);
  return true;
}

void forgetDriverManager() {
  for (const Function function : kFunctions) setDriverManagerFunction(function, nullptr);
  takenOver.store(false, std::memory_order_release);
}

}  // namespace zu
