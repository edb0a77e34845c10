/*
 * Converts text between code pages with ICU converters that are opened on first use and then kept
 * in two caches, one keyed by code page and one by ICU name. A conversion looks up its converters,
 * hands them to the free function of the same name, and passes the result to report, which turns
 * it into a status. Each converter opened here is given the address of one shared substitution
 * record, which report reads and clears after the conversion. Only the first xoAnsiToUTF8 has a
 * path without converters, for sources in UTF-8 and UTF-16BE.
 */
#include "foundation/codepage/character_converter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "foundation/codepage/conversion_buffers.h"
#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/unicode.h"
#include "foundation/codepage/utf_recoder.h"
#include "foundation/core/flags.h"
#include "foundation/core/memory.h"

namespace zu {
namespace {

// Looked up by name, so this converter lives in byName_. A lookup of CodePage::Utf8 goes to
// byCodePage_ and gives another one, so the two sides of a conversion stay distinct even when the
// code page is itself UTF-8.
constexpr const char* kUtf8Name = "UTF8";

// The private code pages that are converted to UTF-8 as to any other code page.
constexpr std::array kConvertedByCodePage = {2000005039, 2000005040, 2000005041, 2000005042,
                                             2000005043, 2000005045, 2000005046, 2000005049,
                                             2000005053, 2000005056};

// For a source in UTF-8 or in UTF-16BE.
ZuConvertReturn unicodeToUtf8(char* destination, int32_t capacity, const char* source,
                              int32_t length, int32_t* written, int32_t* consumed, bool isUtf16) {
  // UTF-16 is measured in units of two bytes. When no buffers can be made, the result stays Failed
  // and no terminator is written, but both counts are still set.
  const auto buffers =
      ConversionBuffers::of(destination, capacity, source, length, isUtf16 ? sizeof(char16_t) : 1);
  Recoded done;
  ZuConvertReturn result = ZuConvertReturn::Failed;
  if (buffers && isUtf16) {
    done = recodeToUtf8(buffers->source, buffers->target, std::endian::big);
    result = done.resultIn(buffers->target.size());
  } else if (buffers) {
    // The copy stops at a byte count, not at a character boundary. With 10 source bytes and a
    // target of 4, it copies 4, reports 4 as both written and consumed, and returns
    // OutputTooSmall.
    done.written = done.consumed = std::min(buffers->source.size(), buffers->target.size());
    std::memmove(destination, buffers->source.data(), done.written);
    const bool isComplete = done.consumed == buffers->source.size();
    result = isComplete ? ZuConvertReturn::Ok : ZuConvertReturn::OutputTooSmall;
  }
  if (buffers) buffers->zeroAt(done.written, 1);
  setCount(written, done.written);
  setCount(consumed, done.consumed);
  return result;
}

}  // namespace

// Each cache gets the full capacity, since any converter may be asked for by code page or by name.
ZuStatus CharacterConverter::initialize(uint32_t capacity) {
  ZU_TRY(byCodePage_.initialize(capacity));
  return byName_.initialize(capacity);
}

// equip reads fallback_ only when a converter is opened, so the member serves later converters and
// the caches are told for the sake of those they hold already.
void CharacterConverter::setEnableFallbackMapping(bool enabled) {
  fallback_ = enabled;
  byCodePage_.setEnableFallbackMapping(enabled);
  byName_.setEnableFallbackMapping(enabled);
}

// A miss leaves *converter null, and it stays null if any later step fails. Until addAssoc has
// succeeded, the new converter belongs to the local owner, which closes it on an early return.
// After that the cache keeps it and the caller only borrows it.
ZuStatus CharacterConverter::getHandle(CodePage codePage, UConverter** converter) {
  *converter = byCodePage_.getHandleForKey(codePage);
  if (*converter) return ZuStatus::Success;

  IcuConverter opened = openConverter(codePage);
  ZU_TRY(equip(opened.get()));
  ZU_TRY(byCodePage_.addAssoc(codePage, opened.get()));
  *converter = opened.release();
  return ZuStatus::Success;
}

// Works as the overload for code pages does, but the key is text, so the cache needs a copy that
// outlasts the caller's string.
ZuStatus CharacterConverter::getHandle(const char* icuName, uint32_t length,
                                       UConverter** converter) {
  *converter = byName_.getHandleForKey(&icuName, length);
  if (*converter) return ZuStatus::Success;

  // The length is widened before the addition, so that the largest uint32_t does not wrap to an
  // allocation of 0 bytes. The extra byte ends the name, which the caller need not have
  // terminated.
  RamPtr<char[]> name = ramAllocArray<char>(uint64_t{length} + 1);
  if (!name) return ZuStatus::Failure;
  *std::copy_n(icuName, length, name.get()) = '\0';
  IcuConverter opened = openConverter(name.get());
  ZU_TRY(equip(opened.get()));
  ZU_TRY(byName_.addAssoc(name.get(), length, opened.get()));
  // The name is let go only once the cache has accepted it. Released earlier, it would leak when
  // addAssoc fails; not released, the cache's key would dangle.
  static_cast<void>(name.release());
  *converter = opened.release();
  return ZuStatus::Success;
}

// Asking for a size opens and caches the converter, just as a conversion would.
uint32_t CharacterConverter::xoMaxCharSize(CodePage codePage) {
  UConverter* converter = nullptr;
  return succeeded(getHandle(codePage, &converter)) ? maxCharSize(converter) : 0;
}

uint32_t CharacterConverter::xoMinCharSize(CodePage codePage) {
  UConverter* converter = nullptr;
  return succeeded(getHandle(codePage, &converter)) ? minCharSize(converter) : 0;
}

// A map is built once, from the same cached converter that the conversions use, and is then found
// by its code page.
ZuStatus CharacterConverter::getPossibleLeadByteMap(CodePage codePage, const uint8_t** map) {
  *map = leadByteMaps_.getHandleForKey(codePage);
  if (*map) return ZuStatus::Success;
  UConverter* converter = nullptr;
  ZU_TRY(getHandle(codePage, &converter));
  return leadByteMaps_.addMapOf(codePage, converter, map);
}

// The byte is the index, so the map needs an entry for each value from 0 to 255. On failure
// *isLead is left as it was.
ZuStatus CharacterConverter::isPossibleLeadByte(CodePage codePage, uint8_t byte, bool* isLead) {
  const uint8_t* map = nullptr;
  ZU_TRY(getPossibleLeadByteMap(codePage, &map));
  *isLead = map[byte] != 0;
  return ZuStatus::Success;
}

ZuStatus CharacterConverter::xoAnsiToUTF8(char* destination, int32_t capacity, const char* source,
                                          int32_t length, int32_t* written, int32_t* consumed,
                                          CodePage codePage) {
  // No converter takes part here, so the result goes straight to checkXOreturn and the
  // substitution record is neither read nor cleared.
  if (codePage == CodePage::Utf8 || codePage == CodePage::Utf16BE) {
    return checkXOreturn(unicodeToUtf8(destination, capacity, source, length, written, consumed,
                                       codePage == CodePage::Utf16BE));
  }
  // These look up UTF-8 by code page instead of by name, and xoCpgToCpg asks for at least two zero
  // bytes after the text.
  if (std::ranges::count(kConvertedByCodePage, toNumber(codePage)) > 0) {
    return xoCpgToCpg(destination, capacity, source, length, written, consumed, codePage,
                      CodePage::Utf8);
  }
  Pair pair;
  ZU_TRY(getHandles(codePage, kUtf8Name, &pair));
  return report(zu::xoAnsiToUTF8(destination, capacity, source, length, written, consumed,
                                 pair.first, pair.second));
}

// The code page's converter comes first in the pair although it is the target here, because the
// free function takes its converters in that order in both directions.
ZuStatus CharacterConverter::xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source,
                                          int32_t length, int32_t* written, int32_t* consumed,
                                          CodePage codePage) {
  Pair pair;
  ZU_TRY(getHandles(codePage, kUtf8Name, &pair));
  return report(zu::xoUTF8ToAnsi(destination, capacity, source, length, written, consumed,
                                 pair.first, pair.second));
}

// With swap set, the source is swapped in place before it is converted and is not swapped back,
// which is why it is not const.
ZuStatus CharacterConverter::xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source,
                                          int32_t length, int32_t* written, int32_t* consumed,
                                          CodePage codePage, bool swap) {
  UConverter* converter = nullptr;
  ZU_TRY(getHandle(codePage, &converter));
  return report(
      zu::xoUCS2ToAnsi(destination, capacity, source, length, written, consumed, converter, swap));
}

// Here swap applies to the destination, after the conversion, and the source is only read.
ZuStatus CharacterConverter::xoAnsiToUCS2(char16_t* destination, int32_t capacity,
                                          const char* source, int32_t length, int32_t* written,
                                          int32_t* consumed, CodePage codePage, bool swap) {
  UConverter* converter = nullptr;
  ZU_TRY(getHandle(codePage, &converter));
  return report(
      zu::xoAnsiToUCS2(destination, capacity, source, length, written, consumed, converter, swap));
}

ZuStatus CharacterConverter::xoCpgToCpg(char* destination, int32_t capacity, const char* source,
                                        int32_t length, int32_t* written, int32_t* consumed,
                                        CodePage from, CodePage to) {
  Pair pair;
  ZU_TRY(getHandles(from, to, &pair));
  return report(zu::xoCpgToCpg(destination, capacity, source, length, written, consumed, pair.first,
                               pair.second));
}

// Names and code pages have separate caches, so a converter opened by name is not shared with one
// opened by code page.
ZuStatus CharacterConverter::xoCpgToCpg(char* destination, int32_t capacity, const char* source,
                                        int32_t length, int32_t* written, int32_t* consumed,
                                        const char* fromName, const char* toName) {
  Pair pair;
  ZU_TRY(getHandles(fromName, toName, &pair));
  return report(zu::xoCpgToCpg(destination, capacity, source, length, written, consumed, pair.first,
                               pair.second));
}

ZuStatus CharacterConverter::xoCpgToCpg2(char* destination, int32_t capacity, const char* source,
                                         int32_t length, int32_t* written, int32_t* consumed,
                                         CodePage from, CodePage to) {
  Pair pair;
  ZU_TRY(getHandles(from, to, &pair));
  return report(zu::xoCpgToCpg2(destination, capacity, source, length, written, consumed,
                                pair.first, pair.second));
}

// Unlike the overload that counts consumed bytes, this one has no shortcut: UTF-8 and UTF-16BE
// sources go through converters too.
ZuStatus CharacterConverter::xoAnsiToUTF8(char* destination, int32_t capacity, const char* source,
                                          int32_t length, int32_t* needed, CodePage codePage) {
  Pair pair;
  ZU_TRY(getHandles(codePage, kUtf8Name, &pair));
  return report(
      zu::xoAnsiToUTF8(destination, capacity, source, length, needed, pair.first, pair.second));
}

ZuStatus CharacterConverter::xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source,
                                          int32_t length, int32_t* needed, CodePage codePage) {
  Pair pair;
  ZU_TRY(getHandles(codePage, kUtf8Name, &pair));
  return report(
      zu::xoUTF8ToAnsi(destination, capacity, source, length, needed, pair.first, pair.second));
}

// As the source is swapped in place, a second call on the same buffer with swap set turns it back:
// 0x0041 becomes 0x4100 in the first call and 0x0041 again in the second.
ZuStatus CharacterConverter::xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source,
                                          int32_t length, int32_t* needed, CodePage codePage,
                                          bool swap) {
  UConverter* converter = nullptr;
  ZU_TRY(getHandle(codePage, &converter));
  return report(zu::xoUCS2ToAnsi(destination, capacity, source, length, needed, converter, swap));
}

ZuStatus CharacterConverter::xoAnsiToUCS2(char16_t* destination, int32_t capacity,
                                          const char* source, int32_t length, int32_t* needed,
                                          CodePage codePage, bool swap) {
  UConverter* converter = nullptr;
  ZU_TRY(getHandle(codePage, &converter));
  return report(zu::xoAnsiToUCS2(destination, capacity, source, length, needed, converter, swap));
}

ZuStatus CharacterConverter::xoCpgToCpg(char* destination, int32_t capacity, const char* source,
                                        int32_t length, int32_t* needed, CodePage from,
                                        CodePage to) {
  Pair pair;
  ZU_TRY(getHandles(from, to, &pair));
  return report(
      zu::xoCpgToCpg(destination, capacity, source, length, needed, pair.first, pair.second));
}

ZuStatus CharacterConverter::getHandle(const char* icuName, UConverter** converter) {
  return getHandle(icuName, xoUnicodeLen(icuName), converter);
}

// Each side may be a code page or a name, and the type picks the lookup. If the second lookup
// fails, the first converter simply stays in its cache.
template <typename First, typename Second>
ZuStatus CharacterConverter::getHandles(First first, Second second, Pair* pair) {
  ZU_TRY(getHandle(first, &pair->first));
  return getHandle(second, &pair->second);
}

// Null stands for a converter that could not be opened.
ZuStatus CharacterConverter::equip(UConverter* converter) {
  // Runs before the converter is cached, so one that could not be set up is never handed out
  // later.
  if (!converter) return ZuStatus::Failure;
  ucnv_setFallback(converter, fallback_);
  return checkICUreturn(watchSubstitutions(converter, &substitution_));
}

// A substitution is reported beside a truncation, and never in place of a failure.
ZuStatus CharacterConverter::report(ZuConvertReturn result) {
  // A Substituted result in Error mode means that the conversion did not go on past the bad text,
  // so it becomes a failure. In other modes it keeps its value and is reported once, by the last
  // line.
  const bool stoppedAtIllFormedText =
      result == ZuConvertReturn::Substituted && substitution_.mode == ReportCodePageErrors::Error;
  if (stoppedAtIllFormedText) result = ZuConvertReturn::Failed;

  // Cleared whatever the result is, so that a substitution in a failed conversion is not blamed on
  // the next one.
  const bool substituted = std::exchange(substitution_.substituted, false);
  if (substituted && (result == ZuConvertReturn::Ok || result == ZuConvertReturn::OutputTooSmall)) {
    // Example: a conversion that replaced a character and then ran out of room posts Substituted
    // first and OutputTooSmall second, and the caller gets the status of the second, unless
    // posting the first already fails.
    ZU_TRY(checkXOreturn(ZuConvertReturn::Substituted));
  }
  return checkXOreturn(result);
}

}  // namespace zu
