#pragma once

// What the loader has made of one object, read from its dynamic section alone: its name, the
// symbols that it defines. A view,
// valid while the object stays loaded. It reads nothing but the tables that the dynamic section
// names, so it may be made as soon as the loader has mapped the object.

#include <link.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zu {

class ElfObject {
 public:
  explicit ElfObject(const link_map& object);

  // The name that it was linked under, if it has one.
  std::string_view soname() const;

  // The default version of a function or object that it defines, or null.
  const ElfW(Sym) * find(std::string_view name) const;

  // Where a symbol of the object stands.
  uintptr_t addressOf(const ElfW(Sym) & symbol) const { return base_ + symbol.st_value; }
  uintptr_t base() const { return base_; }

 private:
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
};

}  // namespace zu
