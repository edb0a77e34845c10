#include "foundation/codepage/shift_state.h"

#include <functional>

#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/substitution.h"

namespace zu {
namespace {

// The only room that a converter has for our data is the context of a callback. This one does what
// ICU's default does, and its context is the fingerprint of the text that is awaited. Whoever
// converts goes through resumeShiftState first, so no text is decoded with it that follows a mode.
void substituteWhileSuspended(const void*, UConverterToUnicodeArgs* arguments, const char* bytes,
                              int32_t length, UConverterCallbackReason reason, UErrorCode* code) {
  UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, arguments, bytes, length, reason, code);
}

// Taken from the content, because the caller may move the rest before going on. The length tells
// the rest of a repetitive text from a second attempt at the whole of it.
const void* fingerprintOf(std::string_view text) {
  constexpr size_t kBytesCompared = 64;
  const size_t hash = std::hash<std::string_view>{}(text.substr(0, kBytesCompared));
  // NOLINTNEXTLINE(performance-no-int-to-ptr): it is never dereferenced.
  return reinterpret_cast<const void*>(hash + text.size());
}

struct Callback {
  static Callback of(const UConverter* converter) {
    Callback callback;
    ucnv_getToUCallBack(converter, &callback.action, &callback.context);
    return callback;
  }

  void installOn(UConverter* converter) const {
    UErrorCode code = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, action, context, nullptr, nullptr, &code);
  }

  bool operator==(const Callback&) const = default;

  UConverterToUCallback action = nullptr;
  const void* context = nullptr;
};

constexpr Callback kIcuDefault{UCNV_TO_U_CALLBACK_SUBSTITUTE};

// What the converter decodes with while it waits for nothing: ICU's default, or the callback that
// follows the mode of the record that watches it.
Callback usualCallbackOf(const UConverter* converter) {
  UConverterFromUCallback action = nullptr;
  const void* record = nullptr;
  ucnv_getFromUCallBack(converter, &action, &record);
  if (action == handleCharacterSubstitution) return {handleByteSubstitution, record};
  return kIcuDefault;
}

}  // namespace

void suspendShiftState(UConverter* converter, std::string_view rest) {
  if (converter && hasShiftState(converter) &&
      Callback::of(converter) == usualCallbackOf(converter)) {
    Callback{substituteWhileSuspended, fingerprintOf(rest)}.installOn(converter);
  }
}

bool resumeShiftState(UConverter* converter, std::string_view text) {
  if (!converter) return false;
  const Callback callback = Callback::of(converter);
  if (callback.action != substituteWhileSuspended) return false;
  usualCallbackOf(converter).installOn(converter);
  if (callback.context == fingerprintOf(text)) return true;
  ucnv_reset(converter);
  return false;
}

}  // namespace zu
