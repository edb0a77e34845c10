#pragma once

#include <unicode/ucnv.h>

#include <array>
#include <cstdint>

#include "foundation/codepage/substitution.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// A pool of idle ICU converters, which are expensive to open. It is used by one thread at a time.
// Its owner gives back every converter that was taken, and calls clearCache before discarding it.
struct ZU_API ZuICUHandleCache {
  static constexpr uint32_t kMaxCodePages = 8;
  static constexpr uint32_t kMaxIdle = 3;

  struct Handle {
    UConverter* converter;
    ICUSubstitutionErrorInfo* record;
  };

  struct Entry {
    CodePage codePage;
    uint32_t maxCharSize;
    uint32_t minCharSize;
    uint32_t idleCount;
    std::array<Handle, kMaxIdle> idle;
  };

  // Lends a converter with its substitution record, which is null in the mode Never. On failure the
  // result is null and the reason has been posted.
  UConverter* getHandleForKey(CodePage codePage, ICUSubstitutionErrorInfo** record);

  // Takes both back, and releases them when there is no place for them. Always succeeds.
  ZuStatus addAssoc(CodePage codePage, UConverter* converter, ICUSubstitutionErrorInfo* record);

  // Releases the idle converters.
  void clearCache();

  // Bytes per character; 2 and 1 for a code page that is not available. Either may be null.
  void getCharSizes(CodePage codePage, uint32_t* maxSize, uint32_t* minSize);

  void setEnableFallbackMapping(bool enabled);

  uint32_t count = 0;
  uint32_t capacity = kMaxCodePages;
  std::array<Entry, kMaxCodePages> entries{};
  ReportCodePageErrors substitutionMode = ReportCodePageErrors::Never;
  bool fallback = false;
};

}  // namespace zu
