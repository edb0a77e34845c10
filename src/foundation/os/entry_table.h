#pragma once

// The functions of a library that is bound at run time, listed once:
//
//   #define ZU_TLS_ENTRIES(X) X(SSL_new) X(SSL_free)
//   ZU_ENTRY_TABLE(Tls, ZU_TLS_ENTRIES);
//
// A mapper that has bound Tls::kTable then calls them with the types of the library's own header:
//
//   SSL* session = call(Tls::SSL_new, context);
//
// A row may have further columns, for the list's other uses.

#include <cstdint>
#include <span>

namespace zu {

struct EntryRow {
  const char* name;
  uint32_t index;
};

// A table is known by its address, and lives as long as the process.
using EntryTable = std::span<const EntryRow>;

// A place in a table, and the type of the function pointer there.
template <typename Pointer>
struct EntryPoint {
  uint32_t index;
};

}  // namespace zu

#define ZU_ENTRY_INDEX(name, ...) name##Index,
#define ZU_ENTRY_ROW(name, ...) {#name, name##Index},
#define ZU_ENTRY_POINT(name, ...) \
  [[maybe_unused]] static constexpr ::zu::EntryPoint<decltype(&::name)> name{name##Index};

#define ZU_ENTRY_TABLE(Table, LIST)                                 \
  struct Table {                                                    \
    enum Index : uint32_t { LIST(ZU_ENTRY_INDEX) };                 \
    static constexpr ::zu::EntryRow kRows[] = {LIST(ZU_ENTRY_ROW)}; \
    static constexpr ::zu::EntryTable kTable{kRows};                \
    LIST(ZU_ENTRY_POINT)                                            \
  }
