/*
 * Lends ICU converters by code page and keeps a few returned ones for the next borrower. An entry
 * is made when a code page is first opened, and it stays, with its character sizes, even while it
 * has no idle converter. Converters on loan are not tracked, so whoever borrowed one must return
 * it with the record it came with.
 */
#include "foundation/codepage/converter_cache.h"

#include <algorithm>
#include <span>
#include <utility>

#include "foundation/codepage/conversion_result.h"
#include "foundation/codepage/icu_converter.h"
#include "foundation/core/memory.h"

namespace zu {
namespace {

using Entry = ZuICUHandleCache::Entry;
using Handle = ZuICUHandleCache::Handle;

// Used when no converter can be opened. No entry is made for such a code page, so the next call
// tries again.
constexpr CharacterSizes kAssumedSizes{.min = 1, .max = 2};

std::span<Entry> entriesInUse(ZuICUHandleCache& pool) { return {pool.entries.data(), pool.count}; }
std::span<Handle> idleIn(Entry& entry) { return {entry.idle.data(), entry.idleCount}; }

Entry* find(ZuICUHandleCache& pool, CodePage codePage) {
  const std::span<Entry> entries = entriesInUse(pool);
  const auto found = std::ranges::find(entries, codePage, &Entry::codePage);
  return found == entries.end() ? nullptr : &*found;
}

// False when the table is full.
bool addEntry(ZuICUHandleCache& pool, CodePage codePage, const UConverter* converter) {
  // The smaller limit counts, so a capacity set above the array's size cannot lead to a write past
  // its end.
  if (pool.count >= std::min(pool.capacity, ZuICUHandleCache::kMaxCodePages)) return false;
  // The members not named here start at zero, so a new entry has no idle converters.
  pool.entries[pool.count++] = {codePage, maxCharSize(converter), minCharSize(converter)};
  return true;
}

// Closing calls back with the record, so that goes last.
void release(Handle handle) {
  ucnv_close(handle.converter);
  ramFreeC(handle.record);
}

// Gives a new converter the pool's settings. Without the memory for its record, the handle is
// empty.
Handle equip(const ZuICUHandleCache& pool, IcuConverter converter) {
  RamPtr<ICUSubstitutionErrorInfo[]> record;
  // The converter's callback writes to this record through a pointer, so it lives on the heap and
  // travels with the converter in one Handle.
  if (pool.substitutionMode != ReportCodePageErrors::Never) {
    record = ramAllocArray<ICUSubstitutionErrorInfo>(1);
    if (!record) return {};
    record[0] = {pool.substitutionMode};
    if (failed(checkICUreturn(watchSubstitutions(converter.get(), record.get())))) return {};
  }
  ucnv_setFallback(converter.get(), pool.fallback);
  return {converter.release(), record.release()};
}

Handle take(ZuICUHandleCache& pool, CodePage codePage) {
  Entry* entry = find(pool, codePage);
  // The converter returned last is lent first. Lowering the count is what takes it out of the
  // pool.
  if (entry && entry->idleCount > 0) return entry->idle[--entry->idleCount];

  IcuConverter converter = openConverter(codePage);
  if (!converter) return {};
  // A full table does not stop the loan: the result is ignored, and addAssoc later finds no entry
  // and releases the converter.
  if (!entry) addEntry(pool, codePage, converter.get());
  return equip(pool, std::move(converter));
}

CharacterSizes charSizesOf(ZuICUHandleCache& pool, CodePage codePage) {
  if (codePage == CodePage::Utf16BE || codePage == CodePage::Utf16LE ||
      codePage == CodePage::Utf16) {
    return kUtf16CharacterSizes;
  }
  if (const Entry* entry = find(pool, codePage)) return {entry->minCharSize, entry->maxCharSize};

  IcuConverter converter = tryOpenConverter(codePage);
  if (!converter) return kAssumedSizes;
  // The sizes are read before the converter is moved into the pool, where it becomes the first
  // idle one instead of being closed. If equip fails, its empty handle is not stored, but the
  // sizes still hold.
  const CharacterSizes sizes = characterSizes(converter.get());
  if (addEntry(pool, codePage, converter.get())) {
    const Handle handle = equip(pool, std::move(converter));
    static_cast<void>(pool.addAssoc(codePage, handle.converter, handle.record));
  }
  return sizes;
}

}  // namespace

UConverter* ZuICUHandleCache::getHandleForKey(CodePage codePage,
                                              ICUSubstitutionErrorInfo** record) {
  const Handle handle = take(*this, codePage);
  *record = handle.record;
  return handle.converter;
}

ZuStatus ZuICUHandleCache::addAssoc(CodePage codePage, UConverter* converter,
                                    ICUSubstitutionErrorInfo* record) {
  Entry* entry = find(*this, codePage);
  // With kMaxIdle at 3, a fourth idle converter of one code page is released. A null converter
  // also takes the other branch, so an empty handle never gets into the idle list.
  if (converter && entry && entry->idleCount < kMaxIdle) {
    entry->idle[entry->idleCount++] = {converter, record};
  } else {
    release({converter, record});
  }
  return ZuStatus::Success;
}

void ZuICUHandleCache::clearCache() {
  for (Entry& entry : entriesInUse(*this)) {
    std::ranges::for_each(idleIn(entry), release);
    // Without this, the next loan would hand out a converter that has been closed.
    entry.idleCount = 0;
  }
}

void ZuICUHandleCache::getCharSizes(CodePage codePage, uint32_t* maxSize, uint32_t* minSize) {
  const CharacterSizes sizes = charSizesOf(*this, codePage);
  if (maxSize) *maxSize = sizes.max;
  if (minSize) *minSize = sizes.min;
}

void ZuICUHandleCache::setEnableFallbackMapping(bool enabled) {
  fallback = enabled;
  for (Entry& entry : entriesInUse(*this)) {
    // Converters opened later get the same setting from equip, which reads the member set above.
    for (const Handle& handle : idleIn(entry)) ucnv_setFallback(handle.converter, enabled);
  }
}

}  // namespace zu
