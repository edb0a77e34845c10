#include "hook/loaded_object.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>

namespace zu {
namespace {

// The words of the GNU hash table before its buckets: their count, the first hashed symbol, and
// the size of the Bloom filter in address-sized words.
constexpr size_t kGnuHashHeader = 4;

}  // namespace

size_t pageSize() {
  static const auto size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

uintptr_t pageOf(uintptr_t address) { return address & ~uintptr_t{pageSize() - 1}; }

LoadedObject::LoadedObject(const dl_phdr_info& object) : object_(object) {
  for (const ElfW(Phdr) & segment : std::span(object.dlpi_phdr, object.dlpi_phnum)) {
    const uintptr_t begin = base() + segment.p_vaddr;
    if (segment.p_type == PT_DYNAMIC) {
      dynamic_ = reinterpret_cast<const ElfW(Dyn)*>(begin);
    } else if (segment.p_type == PT_GNU_RELRO) {
      // As the loader rounds it: a last page that is partly covered stays writable.
      protectedBegin_ = pageOf(begin);
      protectedEnd_ = pageOf(begin + segment.p_memsz);
    }
  }

  for (const ElfW(Dyn)* entry = dynamic_; entry && entry->d_tag != DT_NULL; ++entry) {
    const ElfW(Addr) value = entry->d_un.d_ptr;
    switch (entry->d_tag) {
      case DT_SYMTAB: symbols_ = reinterpret_cast<const ElfW(Sym)*>(address(value)); break;
      case DT_STRTAB: names_ = reinterpret_cast<const char*>(address(value)); break;
      case DT_STRSZ: namesSize_ = value; break;
      case DT_HASH: hash_ = reinterpret_cast<const uint32_t*>(address(value)); break;
      case DT_GNU_HASH: gnuHash_ = reinterpret_cast<const uint32_t*>(address(value)); break;
      case DT_REL: relocations_.address = address(value); break;
      case DT_RELSZ: relocations_.size = value; break;
      case DT_RELENT: relocations_.entrySize = value; break;
      case DT_RELA: addendRelocations_.address = address(value); break;
      case DT_RELASZ: addendRelocations_.size = value; break;
      case DT_RELAENT: addendRelocations_.entrySize = value; break;
      case DT_JMPREL: callRelocations_.address = address(value); break;
      case DT_PLTRELSZ: callRelocations_.size = value; break;
      case DT_PLTREL: callsHaveAddends_ = value == DT_RELA; break;
      default: break;
    }
  }
  callRelocations_.entrySize = callsHaveAddends_ ? sizeof(ElfW(Rela)) : sizeof(ElfW(Rel));
  if (!names_) symbols_ = nullptr;
}

bool LoadedObject::contains(uintptr_t address) const {
  return std::ranges::any_of(std::span(object_.dlpi_phdr, object_.dlpi_phnum), [&](auto& segment) {
    const uintptr_t begin = base() + segment.p_vaddr;
    return segment.p_type == PT_LOAD && address >= begin && address - begin < segment.p_memsz;
  });
}

bool LoadedObject::isProtected(const uintptr_t* slot) const {
  const auto address = reinterpret_cast<uintptr_t>(slot);
  return address >= protectedBegin_ && address < protectedEnd_;
}

// Most loaders add the base to the pointers of a writable dynamic section; a read-only one keeps
// the offsets that the linker wrote.
uintptr_t LoadedObject::address(ElfW(Addr) pointer) const {
  return pointer < base() ? base() + pointer : pointer;
}

size_t LoadedObject::symbolCount() const {
  if (hash_) return hash_[1];
  if (!gnuHash_) return 0;
  const uint32_t buckets = gnuHash_[0];
  const uint32_t firstHashed = gnuHash_[1];
  const uint32_t bloomWords = gnuHash_[2];
  const uint32_t* bucket = gnuHash_ + kGnuHashHeader + bloomWords * sizeof(ElfW(Addr)) / 4;
  const uint32_t* chain = bucket + buckets;
  uint32_t last = buckets ? *std::max_element(bucket, bucket + buckets) : 0;
  if (last < firstHashed) return firstHashed;
  while ((chain[last - firstHashed] & 1) == 0) ++last;  // the end of a chain has its low bit set
  return size_t{last} + 1;
}

std::string_view LoadedObject::soname() const {
  for (const ElfW(Dyn)* entry = dynamic_; entry && entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_SONAME) return nameAt(entry->d_un.d_val);
  }
  return {};
}

std::string_view LoadedObject::nameAt(size_t offset) const {
  if (offset >= namesSize_) return {};
  return {names_ + offset, strnlen(names_ + offset, namesSize_ - offset)};
}

}  // namespace zu
