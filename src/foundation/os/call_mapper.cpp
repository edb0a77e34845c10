/*
 * Loads shared libraries by name, resolves tables of their functions and shares the result between
 * users. UtlLibCallMapper::initialize() looks in CallMapperCache under CallMapperLock and builds a
 * CallMapper only when none matches. A mapper enters the cache after its functions were found and
 * initEx() succeeded, so a cached one is complete. The count of living users decides whether the
 * cache is emptied at unloading.
 */
#include "foundation/os/call_mapper.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "foundation/containers/array.h"
#include "foundation/core/immortal.h"
#include "foundation/core/posting.h"
#include "foundation/core/scope_exit.h"
#include "foundation/text/copying.h"

namespace zu {
namespace {

constinit Immortal<ZuArray> cache(Ownership::Owned);
constinit std::atomic<uint32_t> livingUsers = 0;

// The caller holds CallMapperLock. Tables are compared by address, so an equal table elsewhere
// gets a mapper of its own.
const CallMapper* findBound(std::string_view name, const EntryTable* table) {
  for (uint32_t i = 0; i < CallMapperCache.count(); ++i) {
    const auto* mapper = static_cast<const CallMapper*>(CallMapperCache.at(i));
    if (mapper->table() == table && mapper->name() == name) return mapper;
  }
  return nullptr;
}

// Also clears the loader's own error text, which the program would take for its own.
template <typename... Names>
ZuStatus failInLoader(Message message, const Names&... names) {
  dlerror();
  return fail(message, names...);
}

}  // namespace

constinit ZuArray& CallMapperCache = cache.value;
constinit ZuCriticalSection CallMapperLock;

namespace {

// It stands after the lock, so that it is destroyed before that.
const struct CacheCleaner {
  ~CacheCleaner() {
    // Asked first without the lock, which a user may hold for as long as a library takes to load.
    if (livingUsers > 0) return;
    const LockGuard guard(CallMapperLock);
    // Asked again, as a user may have appeared while this waited for the lock.
    if (livingUsers > 0) return;
    std::destroy_at(&cache.value);
    // An empty array takes the place of the old one, so that CallMapperCache still refers to a
    // living object.
    new (&cache.value) ZuArray(Ownership::Owned);
  }
} cacheCleaner;

}  // namespace

ZuStatus CallMapper::setDLLName(const char* name) {
  // The terminator needs a place: 1024 characters fit, 1025 do not.
  if (library_ || !name || std::strlen(name) >= kNameSize) return ZuStatus::Failure;
  strCopy(name_, kNameSize, name);
  return ZuStatus::Success;
}

ZuStatus CallMapper::initialize() {
  if (!table_) return ZuStatus::Failure;
  // The loader gives a library that it has loaded before the same handle again.
  if (!library_) library_ = dlopen(name_, RTLD_NOW);
  if (!library_) return failInLoader(Message::LibraryNotLoaded, name());
  ZU_TRY(entries_.resize(table_->size()));
  for (const EntryRow& row : *table_) ZU_TRY(setDLLEntryPoint(row.name, row.index));
  // Reached only when every row was found. After a failure the handle stays, and another call
  // looks the functions up again.
  ready_ = true;
  return ZuStatus::Success;
}

ZuStatus CallMapper::setDLLEntryPoint(const char* name, uint32_t index) {
  if (!library_ || index >= entries_.size()) return ZuStatus::Failure;
  void* found = dlsym(library_, name);
  if (!found) return failInLoader(Message::EntryPointNotFound, name, this->name());
  entries_[index] = found;
  return ZuStatus::Success;
}

UtlLibCallMapper::UtlLibCallMapper() { ++livingUsers; }

UtlLibCallMapper::~UtlLibCallMapper() { --livingUsers; }

ZuStatus UtlLibCallMapper::setLibrary(const char* name, const EntryTable& table) {
  if (!name) return ZuStatus::Failure;
  // The terminator is copied as well, because data() is later used as a C string.
  ZU_TRY(libraryName_.assign({name, std::strlen(name) + 1}));
  table_ = &table;
  return ZuStatus::Success;
}

ZuStatus UtlLibCallMapper::initialize() {
  const LockGuard guard(CallMapperLock);
  if (libraryName_.empty() || !table_) return ZuStatus::Failure;
  const char* name = libraryName_.data();
  // Drops any earlier binding when nothing matches. A match is complete, so initEx() does not run
  // again.
  mapper_ = findBound(name, table_);
  if (mapper_) return ZuStatus::Success;

  auto mapper = std::make_unique<CallMapper>();
  if (!mapper) return ZuStatus::Failure;
  if (failed(mapper->setDLLName(name))) return fail(Message::LibraryNotLoaded, name);
  mapper->setTable(table_);
  ZU_TRY(mapper->initialize());

  // Bound before initEx(), so that it can already call the functions. Until dismissed, the guard
  // below takes this back on failure.
  mapper_ = mapper.get();
  ScopeExit unbind([this] { mapper_ = nullptr; });
  ZU_TRY(initEx());
  ZU_TRY(CallMapperCache.add(mapper_));
  unbind.dismiss();
  // The cache owns its entries, so the unique_ptr lets go once add() has succeeded; before that it
  // frees the mapper on every early return.
  mapper_ = mapper.release();
  return ZuStatus::Success;
}

ZuStatus UtlLibCallMapper::initEx() { return ZuStatus::Success; }

}  // namespace zu
