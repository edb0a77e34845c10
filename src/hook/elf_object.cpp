#include "hook/elf_object.h"

namespace zu {
namespace {

// The words of the GNU hash table before its Bloom filter: the counts of buckets, the first
// hashed symbol, the size of the filter in address-sized words, and its shift.
constexpr size_t kGnuHashHeader = 4;
constexpr uint16_t kHiddenVersion = 0x8000;
constexpr unsigned kWordBits = 8 * sizeof(ElfW(Addr));

constexpr uint32_t gnuHash(std::string_view name) {
  uint32_t hash = 5381;
  for (const char c : name) hash = hash * 33 + static_cast<unsigned char>(c);
  return hash;
}

constexpr uint32_t sysvHash(std::string_view name) {
  uint32_t hash = 0;
  for (const char c : name) {
    hash = (hash << 4) + static_cast<unsigned char>(c);
    hash = (hash ^ ((hash >> 24) & 0xf0)) & 0x0fffffff;
  }
  return hash;
}

size_t lengthOf(const char* text, size_t limit) {
  size_t length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

}  // namespace

ElfObject::ElfObject(const link_map& object)
    : base_(object.l_addr), dynamic_(reinterpret_cast<const ElfW(Dyn) *>(object.l_ld)) {
  for (const ElfW(Dyn)* entry = dynamic_; entry && entry->d_tag != DT_NULL; ++entry) {
    const ElfW(Addr) value = entry->d_un.d_ptr;
    switch (entry->d_tag) {
      case DT_SYMTAB: symbols_ = reinterpret_cast<const ElfW(Sym)*>(address(value)); break;
      case DT_STRTAB: names_ = reinterpret_cast<const char*>(address(value)); break;
      case DT_STRSZ: namesSize_ = value; break;
      case DT_HASH: hash_ = reinterpret_cast<const uint32_t*>(address(value)); break;
      case DT_GNU_HASH: gnuHash_ = reinterpret_cast<const uint32_t*>(address(value)); break;
      case DT_VERSYM: versions_ = reinterpret_cast<const uint16_t*>(address(value)); break;
      default: break;
    }
  }
  if (!names_) symbols_ = nullptr;
}

// The loader adds the base to the pointers of a writable dynamic section; a read-only one keeps
// the offsets that the linker wrote.
uintptr_t ElfObject::address(ElfW(Addr) pointer) const {
  return pointer < base_ ? base_ + pointer : pointer;
}

std::string_view ElfObject::nameAt(size_t offset) const {
  if (offset >= namesSize_) return {};
  return {names_ + offset, lengthOf(names_ + offset, namesSize_ - offset)};
}

std::string_view ElfObject::soname() const {
  for (const ElfW(Dyn)* entry = dynamic_; entry && entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_SONAME) return nameAt(entry->d_un.d_val);
  }
  return {};
}

const ElfW(Sym) * ElfObject::find(std::string_view name) const {
  if (!symbols_) return nullptr;
  const uint32_t index = gnuHash_ ? findByGnuHash(name) : findBySysvHash(name);
  return index == 0 ? nullptr : &symbols_[index];
}

// A lookup that names no version takes the default one, as the loader's does.
bool ElfObject::isDefault(size_t index) const {
  return !versions_ || (versions_[index] & kHiddenVersion) == 0;
}

bool ElfObject::names(size_t index, std::string_view name) const {
  const ElfW(Sym)& symbol = symbols_[index];
  const int kind = ELF64_ST_TYPE(symbol.st_info);
  return symbol.st_shndx != SHN_UNDEF && (kind == STT_FUNC || kind == STT_OBJECT) &&
         isDefault(index) && nameAt(symbol.st_name) == name;
}

uint32_t ElfObject::findByGnuHash(std::string_view name) const {
  const uint32_t buckets = gnuHash_[0];
  const uint32_t firstHashed = gnuHash_[1];
  const uint32_t filterWords = gnuHash_[2];
  const uint32_t shift = gnuHash_[3];
  if (buckets == 0 || filterWords == 0) return 0;
  const auto* filter = reinterpret_cast<const ElfW(Addr)*>(gnuHash_ + kGnuHashHeader);
  const uint32_t* bucket = reinterpret_cast<const uint32_t*>(filter + filterWords);
  const uint32_t* chain = bucket + buckets;

  const uint32_t hash = gnuHash(name);
  const ElfW(Addr) word = filter[(hash / kWordBits) % filterWords];
  const ElfW(Addr) mask =
      (ElfW(Addr){1} << (hash % kWordBits)) | (ElfW(Addr){1} << ((hash >> shift) % kWordBits));
  if ((word & mask) != mask) return 0;
  uint32_t index = bucket[hash % buckets];
  if (index < firstHashed) return 0;
  for (;; ++index) {
    const uint32_t entry = chain[index - firstHashed];
    if ((entry | 1) == (hash | 1) && names(index, name)) return index;
    if (entry & 1) return 0;  // the end of the chain
  }
}

uint32_t ElfObject::findBySysvHash(std::string_view name) const {
  if (!hash_ || hash_[0] == 0) return 0;
  const uint32_t buckets = hash_[0];
  const uint32_t symbols = hash_[1];
  const uint32_t* bucket = hash_ + 2;
  const uint32_t* chain = bucket + buckets;
  for (uint32_t index = bucket[sysvHash(name) % buckets]; index != 0 && index < symbols;
       index = chain[index]) {
    if (names(index, name)) return index;
  }
  return 0;
}

}  // namespace zu
