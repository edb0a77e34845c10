#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/core/buffer.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/os/entry_table.h"

namespace zu {

class ZuArray;

// A library that is loaded by name, and the addresses of a table of its functions. The library
// stays loaded until the process ends.
class ZU_API CallMapper : public ZuObject {
 public:
  static constexpr size_t kNameSize = 1025;

  std::string_view name() const { return name_; }
  const EntryTable* table() const { return table_; }
  bool ready() const { return ready_; }

  // Null for a function that has not been found.
  void* address(uint32_t index) const {
    return index < entries_.size() ? entries_[index] : nullptr;
  }

  // Fails, and posts nothing, for a name that is too long or once a library is loaded.
  ZuStatus setDLLName(const char* name);
  void setTable(const EntryTable* table) { table_ = table; }

  // Loads the library and finds every function of the table.
  ZuStatus initialize();
  ZuStatus setDLLEntryPoint(const char* name, uint32_t index);

 private:
  Buffer<void*> entries_;
  void* library_ = nullptr;
  const EntryTable* table_ = nullptr;
  bool ready_ = false;
  char name_[kNameSize] = {};
};

// The base of the classes that call into such a library. All that name the same library and table
// share one CallMapper, which is bound only once.
class ZU_API UtlLibCallMapper : public ZuObject {
 public:
  UtlLibCallMapper();
  UtlLibCallMapper(const UtlLibCallMapper&) = delete;
  UtlLibCallMapper& operator=(const UtlLibCallMapper&) = delete;
  ~UtlLibCallMapper() override;

  bool isBound() const { return mapper_ != nullptr; }

  // Binds the library and the table that the subclass has set. After a failure it may be tried
  // again, with another name too.
  ZuStatus initialize();

  // Runs when a library has just been bound to a table for the first time, and can undo that by
  // failing. It holds CallMapperLock: it may call the functions, but must not bind another table.
  virtual ZuStatus initEx();

  // One of the table's functions; null while unbound.
  template <typename Pointer>
  Pointer function(EntryPoint<Pointer> entry) const {
    return mapper_ ? reinterpret_cast<Pointer>(mapper_->address(entry.index)) : nullptr;
  }

  // While unbound, nothing is called and the result is 0 or null.
  template <typename Pointer, typename... Arguments>
  auto call(EntryPoint<Pointer> entry, Arguments&&... arguments) const {
    using Result = std::invoke_result_t<Pointer, Arguments...>;
    const Pointer bound = function(entry);
    return bound ? bound(std::forward<Arguments>(arguments)...) : Result();
  }

 protected:
  // The name is copied. A null name fails, and posts nothing.
  ZuStatus setLibrary(const char* name, const EntryTable& table);

  ZuStatus bind(const char* name, const EntryTable& table) {
    ZU_TRY(setLibrary(name, table));
    return initialize();
  }

 private:
  const CallMapper* mapper_ = nullptr;  // the cache's
  Buffer<char> libraryName_;            // with its terminator
  const EntryTable* table_ = nullptr;
};

// The bound CallMappers, and the lock that guards them. They go when this library is unloaded,
// unless a UtlLibCallMapper is left: threads may call through that while the process exits.
extern ZU_API ZuArray& CallMapperCache;
extern ZU_API ZuCriticalSection CallMapperLock;

}  // namespace zu
