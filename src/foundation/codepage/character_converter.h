#pragma once

#include <unicode/ucnv.h>

#include <cstdint>

#include "foundation/codepage/conversion_result.h"
#include "foundation/codepage/handle_cache.h"
#include "foundation/codepage/lead_bytes.h"
#include "foundation/codepage/substitution.h"
#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The conversions of unicode.h by code page, with their results posted as diagnostics. It opens
// each converter once; converters and maps live as long as it does. For one thread at a time.
//
// The substitution mode counts both for characters that the target lacks and for bytes of the
// source that do not decode.
class ZU_API CharacterConverter {
 public:
  // Makes room for so many converters. More can be opened.
  ZuStatus initialize(uint32_t capacity);

  void setEnableFallbackMapping(bool enabled);
  void setSubstitutionMode(ReportCodePageErrors mode) { substitution_.mode = mode; }

  ZuStatus getHandle(CodePage codePage, UConverter** converter);
  ZuStatus getHandle(const char* icuName, uint32_t length, UConverter** converter);

  // Bytes per character; 0 when the code page is not available.
  uint32_t xoMaxCharSize(CodePage codePage);
  uint32_t xoMinCharSize(CodePage codePage);

  ZuStatus getPossibleLeadByteMap(CodePage codePage, const uint8_t** map);
  ZuStatus isPossibleLeadByte(CodePage codePage, uint8_t byte, bool* isLead);

  // A source that is UTF-8 already is copied byte for byte, unchecked.
  ZuStatus xoAnsiToUTF8(char* destination, int32_t capacity, const char* source, int32_t length,
                        int32_t* written, int32_t* consumed, CodePage codePage);
  ZuStatus xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source, int32_t length,
                        int32_t* written, int32_t* consumed, CodePage codePage);
  ZuStatus xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source, int32_t length,
                        int32_t* written, int32_t* consumed, CodePage codePage, bool swap);
  ZuStatus xoAnsiToUCS2(char16_t* destination, int32_t capacity, const char* source, int32_t length,
                        int32_t* written, int32_t* consumed, CodePage codePage, bool swap);
  ZuStatus xoCpgToCpg(char* destination, int32_t capacity, const char* source, int32_t length,
                      int32_t* written, int32_t* consumed, CodePage from, CodePage to);
  ZuStatus xoCpgToCpg(char* destination, int32_t capacity, const char* source, int32_t length,
                      int32_t* written, int32_t* consumed, const char* fromName,
                      const char* toName);
  ZuStatus xoCpgToCpg2(char* destination, int32_t capacity, const char* source, int32_t length,
                       int32_t* written, int32_t* consumed, CodePage from, CodePage to);

  ZuStatus xoAnsiToUTF8(char* destination, int32_t capacity, const char* source, int32_t length,
                        int32_t* needed, CodePage codePage);
  ZuStatus xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source, int32_t length,
                        int32_t* needed, CodePage codePage);
  ZuStatus xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source, int32_t length,
                        int32_t* needed, CodePage codePage, bool swap);
  ZuStatus xoAnsiToUCS2(char16_t* destination, int32_t capacity, const char* source, int32_t length,
                        int32_t* needed, CodePage codePage, bool swap);
  ZuStatus xoCpgToCpg(char* destination, int32_t capacity, const char* source, int32_t length,
                      int32_t* needed, CodePage from, CodePage to);

 private:
  struct Pair {
    UConverter* first = nullptr;
    UConverter* second = nullptr;
  };

  ZuStatus getHandle(const char* icuName, UConverter** converter);
  template <typename First, typename Second>
  ZuStatus getHandles(First first, Second second, Pair* pair);

  ZuStatus equip(UConverter* converter);
  ZuStatus report(ZuConvertReturn result);

  ICUSubstitutionErrorInfo substitution_;  // first, because it must outlive the converters
  ZuIntHandleCache byCodePage_;
  ZuStrHandleCache byName_;
  ZuPCU8Cache leadByteMaps_;
  bool fallback_ = false;
};

}  // namespace zu
