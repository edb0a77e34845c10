#pragma once

// What the loader has made of one object in this process: its segments, its dynamic symbols and
// the relocations through which it reaches the symbols of others. A view, valid while the object
// stays loaded.

#include <link.h>

#include <cstdint>
#include <string_view>
#include <utility>

namespace zu {

// A relocation that stores the address of a named symbol in a word of its object.
struct Binding {
  std::string_view name;
  uintptr_t* slot;
  bool lazy;  // a call through the procedure linkage table, which may not be resolved yet
};

// The kinds of relocation that store a symbol's address: through the procedure linkage table, in
// the global offset table, and anywhere else in a word.
#if defined(__x86_64__)
inline constexpr uint32_t kCallRelocation = R_X86_64_JUMP_SLOT;
inline constexpr uint32_t kDataRelocation = R_X86_64_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_X86_64_64;
#elif defined(__i386__)
inline constexpr uint32_t kCallRelocation = R_386_JMP_SLOT;
inline constexpr uint32_t kDataRelocation = R_386_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_386_32;
#elif defined(__s390x__)
inline constexpr uint32_t kCallRelocation = R_390_JMP_SLOT;
inline constexpr uint32_t kDataRelocation = R_390_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_390_64;
#elif defined(__aarch64__)
inline constexpr uint32_t kCallRelocation = R_AARCH64_JUMP_SLOT;
inline constexpr uint32_t kDataRelocation = R_AARCH64_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_AARCH64_ABS64;
#else
#error "The hook knows the relocations of x86, s390x and AArch64"
#endif

// The start of the page that holds the address.
uintptr_t pageOf(uintptr_t address);

size_t pageSize();

constexpr std::pair<uint32_t, size_t> kindAndSymbol(uint64_t info) {
  if constexpr (sizeof(ElfW(Addr)) == 8) return {ELF64_R_TYPE(info), ELF64_R_SYM(info)};
  return {ELF32_R_TYPE(info), ELF32_R_SYM(info)};
}

class LoadedObject {
 public:
  explicit LoadedObject(const dl_phdr_info& object);

  // The name that it was linked under, if it has one.
  std::string_view soname() const;

  bool contains(uintptr_t address) const;

  // Whether the loader has made the word read-only once it had relocated it.
  bool isProtected(const uintptr_t* slot) const;

  // Calls visit(name) for each function or object that the object defines for others.
  template <typename Visit>
  void forEachDefinition(Visit visit) const;

  // Calls visit(Binding) for each relocation that stores a symbol's address.
  template <typename Visit>
  void forEachBinding(Visit visit) const;

  // Calls visit(name) for each library that the object was linked with.
  template <typename Visit>
  void forEachNeeded(Visit visit) const;

 private:
  struct Table {
    uintptr_t address = 0;
    size_t size = 0;
    size_t entrySize = 0;
  };

  template <typename Relocation, typename Visit>
  void forEachBinding(const Table& table, Visit visit) const;

  uintptr_t address(ElfW(Addr) pointer) const;
  size_t symbolCount() const;
  std::string_view nameAt(size_t offset) const;

  uintptr_t base() const { return object_.dlpi_addr; }

  const dl_phdr_info& object_;
  const ElfW(Dyn) * dynamic_ = nullptr;
  const ElfW(Sym) * symbols_ = nullptr;
  const char* names_ = nullptr;
  size_t namesSize_ = 0;
  const uint32_t* hash_ = nullptr;
  const uint32_t* gnuHash_ = nullptr;
  Table relocations_;
  Table addendRelocations_;
  Table callRelocations_;
  bool callsHaveAddends_ = false;
  uintptr_t protectedBegin_ = 0;
  uintptr_t protectedEnd_ = 0;
};

template <typename Visit>
void LoadedObject::forEachDefinition(Visit visit) const {
  const size_t count = symbolCount();
  for (size_t index = 1; index < count; ++index) {
    const ElfW(Sym)& symbol = symbols_[index];
    if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbol.st_info) != STB_LOCAL) {
      visit(nameAt(symbol.st_name));
    }
  }
}

template <typename Visit>
void LoadedObject::forEachBinding(Visit visit) const {
  forEachBinding<ElfW(Rel)>(relocations_, visit);
  forEachBinding<ElfW(Rela)>(addendRelocations_, visit);
  if (callsHaveAddends_) {
    forEachBinding<ElfW(Rela)>(callRelocations_, visit);
  } else {
    forEachBinding<ElfW(Rel)>(callRelocations_, visit);
  }
}

template <typename Relocation, typename Visit>
void LoadedObject::forEachBinding(const Table& table, Visit visit) const {
  if (!symbols_ || table.entrySize < sizeof(Relocation)) return;
  for (size_t offset = 0; offset + sizeof(Relocation) <= table.size; offset += table.entrySize) {
    const auto& relocation = *reinterpret_cast<const Relocation*>(table.address + offset);
    const auto [kind, symbol] = kindAndSymbol(relocation.r_info);
    const bool lazy = kind == kCallRelocation;
    if (symbol != 0 && (lazy || kind == kDataRelocation || kind == kWordRelocation)) {
      visit(Binding{nameAt(symbols_[symbol].st_name),
                    reinterpret_cast<uintptr_t*>(base() + relocation.r_offset), lazy});
    }
  }
}

template <typename Visit>
void LoadedObject::forEachNeeded(Visit visit) const {
  for (const ElfW(Dyn)* entry = dynamic_; entry && entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_NEEDED) visit(nameAt(entry->d_un.d_val));
  }
}

}  // namespace zu
