#include "foundation/codepage/utf_cursors.h"

#include <type_traits>

#include "foundation/codepage/conversion_buffers.h"
#include "foundation/codepage/utf_recoder.h"

namespace zu {
namespace {

template <typename TargetUnit, typename SourceUnit>
UErrorCode advance(TargetUnit** target, int32_t capacity, int32_t* needed,
                   const SourceUnit** source, int32_t length) {
  TargetUnit* destination = target ? *target : nullptr;
  if (!source || (!*source && length != 0) || length < ConversionBuffers::kTerminated ||
      capacity < 0 || (!destination && capacity > 0)) {
    return U_ILLEGAL_ARGUMENT_ERROR;
  }

  const auto* bytes = *source ? reinterpret_cast<const char*>(*source) : "";
  const size_t size = length < 0 ? ConversionBuffers::sizeOfTerminated(bytes, sizeof(SourceUnit))
                                 : bytesIn<SourceUnit>(length);
  const ConversionBuffers buffers{
      {reinterpret_cast<char*>(destination), bytesIn<TargetUnit>(capacity)}, {bytes, size}};
  const Recoded done = std::is_same_v<TargetUnit, char16_t>
                           ? recodeToUtf16(buffers.source, buffers.target)
                           : recodeToUtf8(buffers.source, buffers.target);
  if (!done.wellFormed) return U_INVALID_CHAR_FOUND;
  if (!isCountable<TargetUnit>(done.needed)) return U_INDEX_OUTOFBOUNDS_ERROR;

  setCount<TargetUnit>(needed, done.needed);
  *source += done.consumed / sizeof(SourceUnit);
  if (destination) *target += done.written / sizeof(TargetUnit);
  if (done.needed > buffers.target.size()) return U_BUFFER_OVERFLOW_ERROR;
  if (done.needed == buffers.target.size()) return U_STRING_NOT_TERMINATED_WARNING;
  buffers.zeroAt(done.written, sizeof(TargetUnit));
  return U_ZERO_ERROR;
}

}  // namespace

void ConvUTF8ToUTF16(char16_t** target, int32_t capacity, int32_t* needed, const char** source,
                     int32_t length, UErrorCode* code) {
  if (code && U_SUCCESS(*code)) *code = advance(target, capacity, needed, source, length);
}

void ConvUTF16ToUTF8(char** target, int32_t capacity, int32_t* needed, const char16_t** source,
                     int32_t length, UErrorCode* code) {
  if (code && U_SUCCESS(*code)) *code = advance(target, capacity, needed, source, length);
}

}  // namespace zu
