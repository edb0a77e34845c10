/*
 * Finds and releases the converters that are kept by name, and passes a changed fallback setting
 * to those already held, whether by name or by code page.
 */
#include "foundation/codepage/handle_cache.h"

#include <string_view>

#include "foundation/core/memory.h"

namespace zu {

void ZuIntHandleCache::setEnableFallbackMapping(bool enabled) {
  for (const Entry& entry : entries_) ucnv_setFallback(entry.handle, enabled);
}

ZuStrHandleCache::~ZuStrHandleCache() {
  for (const Entry& entry : entries_) {
    ucnv_close(entry.converter);
    ramFreeC(entry.name);
  }
}

ZuStatus ZuStrHandleCache::initialize(uint32_t capacity) { return entries_.reserve(capacity); }

ZuStatus ZuStrHandleCache::addAssoc(char* name, uint32_t length, UConverter* converter) {
  return entries_.push({name, length, converter});
}

UConverter* ZuStrHandleCache::getHandleForKey(const char** name, uint32_t length) const {
  // The length and bytes must match exactly, so names that differ only in case are separate
  // entries. The caller's name needs no terminator.
  const Entry* found = std::ranges::find(
      entries_, std::string_view(*name, length),
      [](const Entry& entry) { return std::string_view(entry.name, entry.length); });
  // On a miss, *name still points to the caller's text.
  if (found == entries_.end()) return nullptr;
  *name = found->name;
  return found->converter;
}

void ZuStrHandleCache::setEnableFallbackMapping(bool enabled) {
  for (const Entry& entry : entries_) ucnv_setFallback(entry.converter, enabled);
}

}  // namespace zu
