#pragma once

// Counting the characters of a multi-byte code page. Its lead-byte map has 256 entries: 1 for a
// byte that is only the start of a character, which is then taken to have one more byte, else 0.

#include <unicode/ucnv.h>

#include <cstdint>

#include "foundation/codepage/converter_cache.h"
#include "foundation/codepage/handle_cache.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The map is the caller's, until a cache takes it over.
ZU_API ZuStatus generateLeadByteMap(UConverter* converter, const uint8_t** map);
ZU_API void freeLeadByteMap(const uint8_t* map);

// Lead-byte maps by code page.
class ZuPCU8Cache : public CodePageCache<const uint8_t, freeLeadByteMap> {
 public:
  // Generates the code page's map and keeps it.
  ZU_API ZuStatus addMapOf(CodePage codePage, UConverter* converter, const uint8_t** map);
};

// The cached map, which is generated on first use with a converter from the pool.
ZU_API ZuStatus getPossibleLeadByteMap(ZuPCU8Cache* cache, ZuICUHandleCache* pool,
                                       CodePage codePage, const uint8_t** map);

// The following fail, without posting anything, when the code page's map is not in the cache.

ZU_API ZuStatus isPossibleLeadByte(const ZuPCU8Cache* cache, CodePage codePage, uint8_t byte,
                                   bool* isLead);

// The characters that begin within the text, and the bytes of those that also end within it.
ZU_API ZuStatus getCountOfChars(const ZuPCU8Cache* cache, CodePage codePage, const char* text,
                                uint32_t length, uint32_t* characters);
ZU_API ZuStatus getCounts(const ZuPCU8Cache* cache, CodePage codePage, const char* text,
                          uint32_t length, uint32_t* bytes, uint32_t* characters);

// The length without a last character that is cut off, found by stepping from the start of the
// text. With a converter, every character is stepped over whole: those of more than two bytes,
// and the surrogate pairs of UTF-16.
ZU_API ZuStatus getCountOfBytes(const ZuPCU8Cache* cache, CodePage codePage, const char* text,
                                uint32_t length, uint32_t* bytes);
ZU_API ZuStatus getCountOfBytes(const ZuPCU8Cache* cache, UConverter* converter, CodePage codePage,
                                const char* text, uint32_t length, uint32_t* bytes);

// The length of UTF-8 text without a last character that is cut off.
ZU_API uint32_t getCountOfUTF8Bytes(const char* text, uint32_t length);

}  // namespace zu
