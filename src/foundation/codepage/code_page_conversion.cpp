// The functions of unicode.h that take a converter.

#include <type_traits>

#include "foundation/codepage/conversion_buffers.h"
#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/transcoder.h"
#include "foundation/codepage/unicode.h"
#include "foundation/codepage/utf_recoder.h"

namespace zu {
namespace {

// One call's arguments. A side whose unit is char16_t has no converter.
template <typename TargetUnit, typename SourceUnit>
class Conversion {
 public:
  // Leaves buffers_ empty when the arguments cannot be used. Both public methods test for that and
  // then report an illegal argument instead of touching the destination.
  Conversion(TargetUnit* destination, int32_t capacity, SourceUnit* source, int32_t length,
             Route route, bool swap = false)
      : route_(route), swap_(swap) {
    // A char side must have a converter, while a char16_t side needs none. This comes first
    // because minCharSize and the later steps rely on it.
    if (!(route.from || kSourceIsUtf16) || !(route.to || kTargetIsUtf16)) return;
    const size_t codeUnitSize = route.from ? minCharSize(route.from) : sizeof(char16_t);
    buffers_ = ConversionBuffers::of(destination, capacity, source, length, codeUnitSize);
    // Swapped here, once, because runAndMeasure may read the source twice. The test is made at
    // compile time since a const char source could not be passed to swapUtf16.
    if constexpr (kSourceIsUtf16) {
      if (buffers_ && swap) swapUtf16(source, buffers_->source.size());
    }
  }

  // Uses the destination to its end, and terminates as far as there is room.
  ZuConvertReturn fill(int32_t* written, int32_t* consumed, size_t terminatorSize = 0) const {
    // The whole target is offered to the text, so a text that fills it exactly ends without a
    // terminator.
    const Transcoded done = buffers_ ? run(buffers_->target, terminatorSize) : kUnusable;
    // Sizes are in bytes up to this point; the template argument names the unit in which the
    // caller counts.
    setCount<TargetUnit>(written, done.written);
    setCount<SourceUnit>(consumed, done.consumed);
    return mapICUreturn(done.code);
  }

  // Always terminates, and tells what the whole text needs.
  ZuConvertReturn fillAndMeasure(int32_t* needed) const {
    uint64_t size = 0;
    const UErrorCode code = buffers_ ? runAndMeasure(size) : kUnusable.code;
    setCount<TargetUnit>(needed, size);
    return mapICUreturn(code);
  }

 private:
  static constexpr bool kSourceIsUtf16 = std::is_same_v<SourceUnit, char16_t>;
  static constexpr bool kTargetIsUtf16 = std::is_same_v<TargetUnit, char16_t>;
  static constexpr Transcoded kUnusable{U_ILLEGAL_ARGUMENT_ERROR};

  // A target in UTF-16 or UTF-32 needs a zero as wide as its smallest character; a single zero
  // byte would not end such a text.
  size_t zeroCharacterSize() const { return route_.to ? minCharSize(route_.to) : sizeof(char16_t); }

  Transcoded run(std::span<char> room, size_t terminatorSize = 0) const {
    // The terminator goes directly after the written bytes. The swap covers only those bytes, and
    // only for a char16_t target; for a char16_t source the constructor has swapped already.
    const Transcoded done = transcode(route_, buffers_->source, room);
    // The larger size wins: a request for 2 with a single-byte target gives 2, and with a target
    // whose smallest character has 4 bytes it gives 4.
    buffers_->zeroAt(done.written, std::max(terminatorSize, zeroCharacterSize()));
    if (kTargetIsUtf16 && swap_) swapUtf16(room.data(), done.written);
    return done;
  }

  UErrorCode runAndMeasure(uint64_t& size) const {
    // The end of the destination is cleared before any text is written, so that it cannot wipe
    // converted text. A conversion between two code pages does neither.
    if (kSourceIsUtf16) buffers_->zeroLast(maxCharSize(route_.to));
    if (kTargetIsUtf16) buffers_->zeroLast(kLongestUtfCharacter);
    // The text is treated as a whole, so no state from an earlier conversion may carry over into
    // it.
    resetConverters(route_);
    // Room for one zero character is held back. A destination of 5 char16_t has 10 bytes, of which
    // 8 may take text and 2 are kept for the zero.
    const Transcoded done = run(buffers_->targetWithout(zeroCharacterSize()));
    size = done.written;
    // Unless the room ran out, the first pass is final, and the size is that of the text without
    // its terminator.
    if (done.code != U_BUFFER_OVERFLOW_ERROR) return done.code;

    uint64_t whole = 0;
    // A second pass over the same source finds the full size. If it fails, its error replaces the
    // overflow, and the size remains what was written.
    const UErrorCode code = measureOutput(route_, buffers_->source, whole);
    if (U_FAILURE(code)) return code;
    // A size that the caller's int32_t count cannot express is an error of its own.
    if (!isCountable<TargetUnit>(whole)) return U_INDEX_OUTOFBOUNDS_ERROR;
    size = whole;
    // Still the overflow: a text of 20 bytes with room for 8 reports the size of all 20, together
    // with the news that it was cut.
    return done.code;
  }

  std::optional<ConversionBuffers> buffers_;
  Route route_;
  bool swap_;
};

}  // namespace

ZuConvertReturn xoAnsiToUTF8(char* destination, int32_t capacity, const char* source,
                             int32_t length, int32_t* written, int32_t* consumed,
                             UConverter* codePage, UConverter* utf8) {
  return Conversion(destination, capacity, source, length, {codePage, utf8})
      .fill(written, consumed);
}

// The parameters are ordered as in xoAnsiToUTF8, but the route runs from UTF-8 to the code page.
ZuConvertReturn xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source,
                             int32_t length, int32_t* written, int32_t* consumed,
                             UConverter* codePage, UConverter* utf8) {
  return Conversion(destination, capacity, source, length, {utf8, codePage})
      .fill(written, consumed);
}

ZuConvertReturn xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source, int32_t length,
                             int32_t* written, int32_t* consumed, UConverter* to, bool swap) {
  return Conversion(destination, capacity, source, length, {kNoConverter, to}, swap)
      .fill(written, consumed);
}

ZuConvertReturn xoAnsiToUCS2(char16_t* destination, int32_t capacity, const char* source,
                             int32_t length, int32_t* written, int32_t* consumed, UConverter* from,
                             bool swap) {
  return Conversion(destination, capacity, source, length, {from, kNoConverter}, swap)
      .fill(written, consumed);
}

ZuConvertReturn xoCpgToCpg(char* destination, int32_t capacity, const char* source, int32_t length,
                           int32_t* written, int32_t* consumed, UConverter* from, UConverter* to) {
  // Asks for two zero bytes even when the target's smallest character has one, so that the result
  // also ends when read as UTF-16.
  return Conversion(destination, capacity, source, length, {from, to})
      .fill(written, consumed, sizeof(char16_t));
}

// Wiping costs so little that every conversion does it.
ZuConvertReturn xoCpgToCpg2(char* destination, int32_t capacity, const char* source, int32_t length,
                            int32_t* written, int32_t* consumed, UConverter* from, UConverter* to) {
  return xoCpgToCpg(destination, capacity, source, length, written, consumed, from, to);
}

ZuConvertReturn xoAnsiToUTF8(char* destination, int32_t capacity, const char* source,
                             int32_t length, int32_t* needed, UConverter* codePage,
                             UConverter* utf8) {
  // The single count selects the measuring overload of xoCpgToCpg, not the one that fills and
  // counts what it consumed.
  return xoCpgToCpg(destination, capacity, source, length, needed, codePage, utf8);
}

ZuConvertReturn xoUTF8ToAnsi(char* destination, int32_t capacity, const char* source,
                             int32_t length, int32_t* needed, UConverter* codePage,
                             UConverter* utf8) {
  // The converters change places here, since xoCpgToCpg expects the source's first.
  return xoCpgToCpg(destination, capacity, source, length, needed, utf8, codePage);
}

ZuConvertReturn xoUCS2ToAnsi(char* destination, int32_t capacity, char16_t* source, int32_t length,
                             int32_t* needed, UConverter* to, bool swap) {
  return Conversion(destination, capacity, source, length, {kNoConverter, to}, swap)
      .fillAndMeasure(needed);
}

ZuConvertReturn xoAnsiToUCS2(char16_t* destination, int32_t capacity, const char* source,
                             int32_t length, int32_t* needed, UConverter* from, bool swap) {
  return Conversion(destination, capacity, source, length, {from, kNoConverter}, swap)
      .fillAndMeasure(needed);
}

ZuConvertReturn xoCpgToCpg(char* destination, int32_t capacity, const char* source, int32_t length,
                           int32_t* needed, UConverter* from, UConverter* to) {
  return Conversion(destination, capacity, source, length, {from, to}).fillAndMeasure(needed);
}

}  // namespace zu
