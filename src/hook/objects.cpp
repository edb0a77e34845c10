#include "hook/objects.h"

#include <sys/syscall.h>

#include <atomic>
#include <string_view>

#include "hook/bound_words.h"
#include "hook/elf_object.h"
#include "hook/interposed.h"
#include "hook/system.h"

namespace zu {
namespace {

constexpr std::string_view kDriverManagerName = "libodbc.so.2";

// The functions that make a library a driver.
constexpr std::string_view kConnectFunctions[] = {"SQLConnect", "SQLConnectW", "SQLDriverConnect",
                                                  "SQLDriverConnectW"};

// The low bits of a cookie; the others point to the Loaded record of an object that was loaded
// after the start, which the loader's memory allocator aligns.
enum Kind : uintptr_t {
  kProgram = 1,
  kDriverManager = 2,
  kRecordBits = ~uintptr_t{3},
};

// An object of the program's that was loaded after the start. Its words wait to be taken over
// until it has certainly been relocated.
struct Loaded {
  const link_map* object;
  uint64_t batch;
  Loaded* next;
};

// The objects that wait, newest first. The loader may unmap one at any time but while it is being
// looked at, which the lock prevents: the loader tells the hook first, and the lock's holders
// never call the loader.
class Waiting {
 public:
  void add(Loaded& loaded);
  void remove(Loaded& loaded);

  // Takes over the words of all that were loaded in the batch or before it.
  void takeOverUpTo(uint64_t batch);

  bool empty() const { return count_.load(std::memory_order_acquire) == 0; }

 private:
  void lock();
  void unlock() { locked_.store(false, std::memory_order_release); }

  std::atomic<bool> locked_ = false;
  std::atomic<size_t> count_ = 0;
  Loaded* first_ = nullptr;
};

constinit Waiting waiting;
constinit std::atomic<const link_map*> driverManager = nullptr;
constinit std::atomic<uint64_t> batches = 0;  // counted by the loader's starts of a load
constinit const link_map* program = nullptr;  // the first object of the start

void Waiting::lock() {
  while (locked_.exchange(true, std::memory_order_acquire)) {
    if (systemFunctions().syscall) systemFunctions().syscall(SYS_sched_yield);
  }
}

void Waiting::add(Loaded& loaded) {
  lock();
  loaded.next = first_;
  first_ = &loaded;
  count_.fetch_add(1, std::memory_order_release);
  unlock();
}

void Waiting::remove(Loaded& loaded) {
  lock();
  for (Loaded** link = &first_; *link; link = &(*link)->next) {
    if (*link != &loaded) continue;
    *link = loaded.next;
    count_.fetch_sub(1, std::memory_order_release);
    break;
  }
  unlock();
}

void Waiting::takeOverUpTo(uint64_t batch) {
  lock();
  for (Loaded** link = &first_; *link;) {
    Loaded& loaded = **link;
    if (loaded.batch > batch) {
      link = &loaded.next;
      continue;
    }
    *link = loaded.next;
    count_.fetch_sub(1, std::memory_order_release);
    if (driverManager.load(std::memory_order_acquire)) takeOverBoundWords(*loaded.object);
  }
  unlock();
}

bool definesConnect(const ElfObject& object) {
  for (const std::string_view name : kConnectFunctions) {
    if (object.find(name) != 0) return true;
  }
  return false;
}

// Only the libraries of the driver manager that come with it: one that the program loaded before
// stays the program's.
bool isNeededByDriverManager(std::string_view soname) {
  const link_map* manager = driverManager.load(std::memory_order_acquire);
  if (!manager || soname.empty()) return false;
  bool needed = false;
  ElfObject(*manager).forEachNeeded([&](std::string_view name) { needed |= name == soname; });
  return needed;
}

Loaded* recordOf(uintptr_t cookie) { return reinterpret_cast<Loaded*>(cookie & kRecordBits); }

}  // namespace

unsigned admitObject(const link_map& object, bool atStart, bool byDriverManager,
                     uintptr_t* cookie) {
  *cookie = 0;
  const bool isProgram = atStart && !program;  // the program itself is never a driver
  if (isProgram) program = &object;
  const ElfObject elf(object);
  const std::string_view soname = elf.soname();
  if (soname == kDriverManagerName) {
    if (driverManager.load(std::memory_order_acquire)) return 0;  // a second one is left alone
    adoptDriverManager(elf);
    driverManager.store(&object, std::memory_order_release);
    *cookie = kDriverManager;
    return LA_FLG_BINDTO;
  }
  if (byDriverManager || isNeededByDriverManager(soname) || (!isProgram && definesConnect(elf))) {
    return 0;
  }

  *cookie = kProgram;
  if (atStart) return LA_FLG_BINDFROM;
  // Loaded while the program runs, its words wait for the moment when it is relocated.
  if (!systemFunctions().malloc) return LA_FLG_BINDFROM;
  const KeepingErrno keep;
  auto* loaded = static_cast<Loaded*>(systemFunctions().malloc(sizeof(Loaded)));
  if (!loaded) return LA_FLG_BINDFROM;
  *loaded = {&object, batches.load(std::memory_order_acquire), nullptr};
  waiting.add(*loaded);
  *cookie |= reinterpret_cast<uintptr_t>(loaded);
  return LA_FLG_BINDFROM | LA_FLG_BINDTO;
}

void dismissObject(uintptr_t cookie) {
  if (cookie & kDriverManager) {
    driverManager.store(nullptr, std::memory_order_release);
    forgetDriverManager();
  }
  if (Loaded* loaded = recordOf(cookie)) {
    const KeepingErrno keep;
    waiting.remove(*loaded);
    systemFunctions().free(loaded);
  }
}

bool takesOver(uintptr_t from, uintptr_t to) { return (from & kProgram) && (to & kDriverManager); }

void startProgram() {
  const link_map* first = program;
  while (first && first->l_prev) first = first->l_prev;
  for (const link_map* object = first; object; object = object->l_next) {
    if (isSystemLibrary(*object)) bindSystem(*object);
  }
  const link_map* manager = driverManager.load(std::memory_order_acquire);
  if (!manager) return;
  for (const link_map* object = first; object; object = object->l_next) {
    const ElfObject elf(*object);
    const bool isDriver = object != program && definesConnect(elf);
    if (object == manager || isNeededByDriverManager(elf.soname()) || isDriver) continue;
    takeOverBoundWords(*object);
  }
}

void loaderBusy(bool loading) {
  if (!waiting.empty()) waiting.takeOverUpTo(UINT64_MAX);
  if (loading) batches.fetch_add(1, std::memory_order_acq_rel);
}

void objectLookedUp(uintptr_t cookie) {
  const Loaded* loaded = recordOf(cookie);
  if (loaded && !waiting.empty()) waiting.takeOverUpTo(loaded->batch);
}

}  // namespace zu
