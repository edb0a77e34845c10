/*
 * Finds where the last whole character of a text ends, so that it can be cut without splitting
 * one. A map of 256 flags for each code page tells which bytes can begin a longer character; it is
 * made once with a pooled converter and kept in the cache. The functions that only count take a
 * const cache and fail if the map is not there, so getPossibleLeadByteMap or addMapOf has to run
 * first. UTF-8 has its own way, which needs no map.
 */
#include "foundation/codepage/lead_bytes.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <string_view>

#include "foundation/codepage/icu_converter.h"
#include "foundation/core/memory.h"
#include "foundation/core/scope_exit.h"

namespace zu {
namespace {

constexpr size_t kByteValues = 256;

// How decoding the first character ends, and where. Left to itself, ICU would hide the error by
// substituting.
UErrorCode decodeStrictly(UConverter* converter, std::string_view bytes, size_t* used = nullptr) {
  UConverterToUCallback action = nullptr;
  const void* context = nullptr;
  UErrorCode setting = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter);
  // The caller's callback and its context are saved here and put back below, because a pooled
  // converter goes on to serve others.
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, &action, &context, &setting);

  UErrorCode code = U_ZERO_ERROR;
  const char* next = bytes.data();
  ucnv_getNextUChar(converter, &next, next + bytes.size(), &code);
  if (used) *used = static_cast<size_t>(next - bytes.data());

  // An incomplete character leaves bytes inside the converter. Dropping them keeps them out of the
  // caller's next conversion.
  ucnv_resetToUnicode(converter);
  ucnv_setToUCallBack(converter, action, context, nullptr, nullptr, &setting);
  return code;
}

// A char may be signed: without the cast, byte 0x82 would become index -126.
bool isLeadByte(const uint8_t* map, char byte) { return map[static_cast<uint8_t>(byte)] != 0; }

}  // namespace

ZuStatus generateLeadByteMap(UConverter* converter, const uint8_t** map) {
  RamPtr<uint8_t[]> entries = ramAllocArray<uint8_t>(kByteValues);
  if (!entries) return ZuStatus::Failure;
  for (size_t value = 0; value < kByteValues; ++value) {
    const auto byte = static_cast<char>(value);
    // A byte is a lead byte if, on its own, it is an unfinished character. In Shift_JIS, 0x82 is
    // cut short and gives 1, while 0x41 is a whole letter and gives 0.
    entries[value] = decodeStrictly(converter, {&byte, 1}) == U_TRUNCATED_CHAR_FOUND;
  }
  *map = entries.release();
  return ZuStatus::Success;
}

void freeLeadByteMap(const uint8_t* map) { ramFreeC(const_cast<uint8_t*>(map)); }

ZuStatus ZuPCU8Cache::addMapOf(CodePage codePage, UConverter* converter, const uint8_t** map) {
  const uint8_t* generated = nullptr;
  ZU_TRY(generateLeadByteMap(converter, &generated));
  // Frees the map if addAssoc fails. After success the cache holds it, so the owner has to let go.
  Owned<const uint8_t, freeLeadByteMap> owner(generated);
  ZU_TRY(addAssoc(codePage, generated));
  *map = owner.release();
  return ZuStatus::Success;
}

ZuStatus getPossibleLeadByteMap(ZuPCU8Cache* cache, ZuICUHandleCache* pool, CodePage codePage,
                                const uint8_t** map) {
  *map = cache->getHandleForKey(codePage);
  if (*map) return ZuStatus::Success;

  ICUSubstitutionErrorInfo* record = nullptr;
  UConverter* converter = pool->getHandleForKey(codePage, &record);
  if (!converter) return ZuStatus::Failure;
  // The converter goes back to the pool whether or not the map could be made.
  const ScopeExit giveBack([&] { static_cast<void>(pool->addAssoc(codePage, converter, record)); });
  return cache->addMapOf(codePage, converter, map);
}

ZuStatus isPossibleLeadByte(const ZuPCU8Cache* cache, CodePage codePage, uint8_t byte,
                            bool* isLead) {
  const uint8_t* map = cache->getHandleForKey(codePage);
  // Without a map, *isLead is left as it was and the call fails.
  if (map) *isLead = map[byte] != 0;
  return successIf(map);
}

ZuStatus getCountOfChars(const ZuPCU8Cache* cache, CodePage codePage, const char* text,
                         uint32_t length, uint32_t* characters) {
  uint32_t bytes = 0;
  return getCounts(cache, codePage, text, length, &bytes, characters);
}

ZuStatus getCounts(const ZuPCU8Cache* cache, CodePage codePage, const char* text, uint32_t length,
                   uint32_t* bytes, uint32_t* characters) {
  *bytes = *characters = 0;
  if (length == 0) return ZuStatus::Success;
  const uint8_t* map = cache->getHandleForKey(codePage);
  if (!map) return ZuStatus::Failure;

  uint64_t end = 0;
  uint32_t count = 0;
  // A lead byte at the very end carries the walk one past the length. For a letter and a whole
  // pair, end goes 1, 3 and meets the length 3: 3 bytes, 2 characters. For two letters and a lone
  // lead byte it goes 1, 2, 4: 2 bytes, but 3 characters, as the cut one is counted too. The
  // 64-bit end cannot wrap at the greatest length.
  for (; end < length; ++count) end += isLeadByte(map, text[end]) ? 2 : 1;
  *bytes = end == length ? length : length - 1;
  *characters = count;
  return ZuStatus::Success;
}

// A trail byte can be a lead byte too, so only a walk from the start tells where the last
// character begins.
ZuStatus getCountOfBytes(const ZuPCU8Cache* cache, CodePage codePage, const char* text,
                         uint32_t length, uint32_t* bytes) {
  uint32_t characters = 0;
  return getCounts(cache, codePage, text, length, bytes, &characters);
}

// The map knows only characters of one or two bytes: the converter tells how long each one that
// starts with a lead byte really is. UTF-16 has two bytes to a unit, but a pair of them to some
// characters, so it takes the converter's way too.
ZuStatus getCountOfBytes(const ZuPCU8Cache* cache, UConverter* converter, CodePage codePage,
                         const char* text, uint32_t length, uint32_t* bytes) {
  *bytes = length;
  const CharacterSizes sizes = characterSizes(converter);
  if (length == 0 || sizes.max == 1) return ZuStatus::Success;
  const bool isDoubleByte = sizes.max == 2 && sizes.min == 1;
  if (isDoubleByte) return getCountOfBytes(cache, codePage, text, length, bytes);
  const uint8_t* map = cache->getHandleForKey(codePage);
  if (!map) return ZuStatus::Failure;

  for (uint32_t start = 0; start < length;) {
    size_t used = 1;
    // Other bytes are stepped over one at a time without asking the converter. In UTF-8, 0x61 0xC3
    // moves to 1, where the decoding is cut short, so the result is 1 byte.
    if (isLeadByte(map, text[start]) && decodeStrictly(converter, {text + start, length - start},
                                                       &used) == U_TRUNCATED_CHAR_FOUND) {
      *bytes = start;
      break;
    }
    // The step is at least 1, so the loop moves on even if the converter consumed nothing.
    start += static_cast<uint32_t>(std::max<size_t>(used, 1));
  }
  return ZuStatus::Success;
}

uint32_t getCountOfUTF8Bytes(const char* text, uint32_t length) {
  // An unfinished character can only lie within the last four bytes, so the rest is not read. If
  // 10 bytes end in 0xE2 0x82, start is 6, the tail shrinks from 4 to 2, and the result is 8.
  const uint32_t start = length - std::min<uint32_t>(length, U8_MAX_LENGTH);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text) + start;
  auto tail = static_cast<int32_t>(length - start);
  U8_TRUNCATE_IF_INCOMPLETE(bytes, 0, tail);
  return start + tail;
}

}  // namespace zu
