#pragma once

// What the loader has made of one object, read from its dynamic section alone: its name, the
// symbols that it defines and the relocations through which it reaches those of others. A view,
// valid while the object stays loaded. It reads nothing but the tables that the dynamic section
// names, so it may be made as soon as the loader has mapped the object.

#include <link.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zu {

// The kinds of relocation that store a symbol's address in a word that the object reads: in the
// global offset table, and anywhere else. Slots of the procedure linkage table are left to the
// loader, which asks the hook when it binds them.
#if defined(__x86_64__)
inline constexpr uint32_t kDataRelocation = R_X86_64_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_X86_64_64;
#elif defined(__i386__)
inline constexpr uint32_t kDataRelocation = R_386_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_386_32;
#elif defined(__s390x__)
inline constexpr uint32_t kDataRelocation = R_390_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_390_64;
#elif defined(__aarch64__)
inline constexpr uint32_t kDataRelocation = R_AARCH64_GLOB_DAT;
inline constexpr uint32_t kWordRelocation = R_AARCH64_ABS64;
#else
#error "The hook knows the relocations of x86, s390x and AArch64"
#endif

// A word of an object that the loader fills with the address of a named symbol.
struct Binding {
  std::string_view name;
  uintptr_t* word;
};

class ElfObject {
 public:
  explicit ElfObject(const link_map& object);

  // The name that it was linked under, if it has one.
  std::string_view soname() const;

  // The address of the default version of a function or object that it defines, or 0.
  uintptr_t find(std::string_view name) const;

  // Calls visit(Binding) for each word that holds a symbol's address, as data or in the global
  // offset table.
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
  std::string_view nameAt(size_t offset) const;
  bool isDefault(size_t index) const;
  uint32_t findByGnuHash(std::string_view name) const;
  uint32_t findBySysvHash(std::string_view name) const;
  bool names(size_t index, std::string_view name) const;

  uintptr_t base_;
  const ElfW(Dyn) * dynamic_;
  const ElfW(Sym) * symbols_ = nullptr;
  const char* names_ = nullptr;
  size_t namesSize_ = 0;
  const uint32_t* hash_ = nullptr;
  const uint32_t* gnuHash_ = nullptr;
  const uint16_t* versions_ = nullptr;
  Table relocations_;
  Table addendRelocations_;
};

constexpr uint32_t relocationKind(ElfW(Xword) info) {
  if constexpr (sizeof(ElfW(Addr)) == 8) return ELF64_R_TYPE(info);
  return ELF32_R_TYPE(info);
}

constexpr size_t relocationSymbol(ElfW(Xword) info) {
  if constexpr (sizeof(ElfW(Addr)) == 8) return ELF64_R_SYM(info);
  return ELF32_R_SYM(info);
}

template <typename Visit>
void ElfObject::forEachBinding(Visit visit) const {
  forEachBinding<ElfW(Rel)>(relocations_, visit);
  forEachBinding<ElfW(Rela)>(addendRelocations_, visit);
}

template <typename Relocation, typename Visit>
void ElfObject::forEachBinding(const Table& table, Visit visit) const {
  if (!symbols_ || table.entrySize < sizeof(Relocation)) return;
  for (size_t offset = 0; offset + sizeof(Relocation) <= table.size; offset += table.entrySize) {
    const auto& relocation = *reinterpret_cast<const Relocation*>(table.address + offset);
    const uint32_t kind = relocationKind(relocation.r_info);
    const size_t symbol = relocationSymbol(relocation.r_info);
    if (symbol != 0 && (kind == kDataRelocation || kind == kWordRelocation)) {
      visit(Binding{nameAt(symbols_[symbol].st_name),
                    reinterpret_cast<uintptr_t*>(base_ + relocation.r_offset)});
    }
  }
}

template <typename Visit>
void ElfObject::forEachNeeded(Visit visit) const {
  for (const ElfW(Dyn)* entry = dynamic_; entry && entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_NEEDED) visit(nameAt(entry->d_un.d_val));
  }
}

}  // namespace zu
