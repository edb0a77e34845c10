// The functions of unicode.h that convert between UTF-8 and UTF-16.

#include <type_traits>

#include "foundation/codepage/conversion_buffers.h"
#include "foundation/codepage/unicode.h"
#include "foundation/codepage/utf_recoder.h"

namespace zu {
namespace {

enum class Count { Written, Needed };

template <Count kCount, typename TargetUnit, typename SourceUnit>
ZuConvertReturn convert(TargetUnit* destination, int32_t capacity, SourceUnit* source,
                        int32_t length, int32_t* count, bool swap) {
  setCount(count, 0);
  const auto buffers = ConversionBuffers::of(destination, capacity, source, length);
  if (!buffers) return ZuConvertReturn::Failed;

  std::span<char> room = buffers->target;
  if constexpr (kCount == Count::Needed) {
    buffers->zeroLast(kLongestUtfCharacter);
    room = buffers->targetWithout(sizeof(TargetUnit));
  }

  Recoded done;
  if constexpr (std::is_same_v<TargetUnit, char16_t>) {
    done = recodeToUtf16(buffers->source, room);
    if (swap) swapUtf16(destination, done.written);
  } else {
    if (swap) swapUtf16(source, buffers->source.size());
    done = recodeToUtf8(buffers->source, room);
  }
  buffers->zeroAt(done.written, sizeof(TargetUnit));

  const uint64_t size = kCount == Count::Needed && done.wellFormed ? done.needed : done.written;
  if (!isCountable<TargetUnit>(size)) return ZuConvertReturn::Failed;
  setCount<TargetUnit>(count, size);
  return done.resultIn(buffers->target.size());
}

}  // namespace

ZuConvertReturn xoUTF16ToUTF8(char* destination, int32_t capacity, char16_t* source, int32_t length,
                              int32_t* written, bool swap) {
  return convert<Count::Written>(destination, capacity, source, length, written, swap);
}

ZuConvertReturn xoUTF8ToUTF16(char16_t* destination, int32_t capacity, const char* source,
                              int32_t length, int32_t* written, bool swap) {
  return convert<Count::Written>(destination, capacity, source, length, written, swap);
}

ZuConvertReturn xoUTF16ToUTF8ReqLen(char* destination, int32_t capacity, char16_t* source,
                                    int32_t length, int32_t* needed, bool swap) {
  return convert<Count::Needed>(destination, capacity, source, length, needed, swap);
}

ZuConvertReturn xoUTF8ToUTF16ReqLen(char16_t* destination, int32_t capacity, const char* source,
                                    int32_t length, int32_t* needed, bool swap) {
  return convert<Count::Needed>(destination, capacity, source, length, needed, swap);
}

}  // namespace zu
