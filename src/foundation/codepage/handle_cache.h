#pragma once

// Small tables that own what was expensive to make, until they go themselves. A handle whose
// addAssoc fails stays the caller's. A handle that is not there is null.

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

template <typename Handle, auto Release>
class CodePageCache {
 public:
  CodePageCache() = default;
  CodePageCache(const CodePageCache&) = delete;
  CodePageCache& operator=(const CodePageCache&) = delete;
  ~CodePageCache() {
    for (const Entry& entry : entries_) Release(entry.handle);
  }

  ZuStatus initialize(uint32_t capacity) { return entries_.reserve(capacity); }
  ZuStatus addAssoc(CodePage codePage, Handle* handle) { return entries_.push({codePage, handle}); }

  Handle* getHandleForKey(CodePage codePage) const {
    const Entry* found = std::ranges::find(entries_, codePage, &Entry::codePage);
    return found == entries_.end() ? nullptr : found->handle;
  }

 protected:
  struct Entry {
    CodePage codePage;
    Handle* handle;
  };

  Buffer<Entry> entries_;
};

// Converters by code page.
class ZuIntHandleCache : public CodePageCache<UConverter, ucnv_close> {
 public:
  ZU_API void setEnableFallbackMapping(bool enabled);
};

// Converters by ICU name.
class ZU_API ZuStrHandleCache {
 public:
  ZuStrHandleCache() = default;
  ZuStrHandleCache(const ZuStrHandleCache&) = delete;
  ZuStrHandleCache& operator=(const ZuStrHandleCache&) = delete;
  ~ZuStrHandleCache();

  ZuStatus initialize(uint32_t capacity);

  // Takes over the name too, which is a terminated text from ramAllocC.
  ZuStatus addAssoc(char* name, uint32_t length, UConverter* converter);

  // On a hit, *name becomes the cache's own copy.
  UConverter* getHandleForKey(const char** name, uint32_t length) const;

  void setEnableFallbackMapping(bool enabled);

 private:
  struct Entry {
    char* name;
    uint32_t length;
    UConverter* converter;
  };

  Buffer<Entry> entries_;
};

}  // namespace zu
