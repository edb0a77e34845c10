/*
 * Fills numbered placeholders by searching the string for the next one and replacing it
 * everywhere. Each setter ends in substitute(), which advances the shared parameter count, while
 * remember() keeps any failure until the string is initialised again. The order of the calls
 * therefore decides which placeholder a value goes to.
 */
#include "foundation/errors/param_string.h"

#include <concepts>

#include "foundation/codepage/unicode.h"
#include "foundation/text/numbers.h"

namespace zu {
namespace {

constexpr char kTextType = 's';
constexpr char kNumberType = 'd';

// From here on an "x" precedes the number, so that %s1 is never the start of another placeholder.
constexpr uint16_t kFirstTwoDigitNumber = 10;

uint32_t lengthOf(const char* text) { return ZuSubString(text).length(); }

// Text of the kind Utf16 is counted in units, and need not be aligned.
uint32_t lengthOf(const char* text, zuCPType kind) {
  // A byte-wise length would stop at the zero byte that many UTF-16 units contain.
  if (kind != zuCPType::Utf16) return lengthOf(text);
  return static_cast<uint32_t>(xoUCS2Len(reinterpret_cast<const char16_t*>(text)));
}

}  // namespace

template <typename Unit>
ZuStatus BasicParamString<Unit>::setParam(View text) {
  return substitute(kTextType, text);
}

template <typename Unit>
ZuStatus BasicParamString<Unit>::setParam(uint32_t number) {
  return setNumber(number);
}

template <typename Unit>
ZuStatus BasicParamString<Unit>::setParam(int32_t number) {
  return setNumber(number);
}

template <typename Unit>
ZuStatus BasicParamString<Unit>::setQuotedParam(const Unit* text, Unit quote) {
  Base quoted;
  if constexpr (std::same_as<Unit, char>) {
    ZU_TRY(remember(quoted.initialize(text, this->kind())));
    ZU_TRY(remember(quoted.addQuotes(Base::widen(quote))));
  } else {
    ZU_TRY(remember(quoted.initialize(text)));
    ZU_TRY(remember(quoted.addQuotes(quote)));
  }
  // The quoted copy is an ordinary text parameter from here on, so its placeholder is %s, too.
  return setParam(quoted.view());
}

template <typename Unit>
void BasicParamString<Unit>::buildMatchString(Unit* buffer, char type) {
  *buffer++ = '%';
  *buffer++ = static_cast<Unit>(type);
  // The count goes up before it is written: the first text looks for %s1, the tenth for %sx10.
  if (++parameterCount_ >= kFirstTwoDigitNumber) *buffer++ = 'x';
  convert(buffer, uint64_t{parameterCount_});
}

template <typename Unit>
ZuStatus BasicParamString<Unit>::restart(ZuStatus initialization) {
  if constexpr (std::same_as<Unit, char16_t>) this->releaseCStr();
  parameterCount_ = 0;
  hasError_ = failed(initialization);
  return initialization;
}

template <typename Unit>
ZuStatus BasicParamString<Unit>::setNumber(int64_t number) {
  // Room for the longest value, 11 characters and a terminator. Going through int64_t lets
  // 4294967295 and -2147483648 share this code.
  Unit digits[sizeof "-2147483648"];
  return substitute(kNumberType, {digits, convert(digits, std::size(digits), number)});
}

template <typename Unit>
ZuStatus BasicParamString<Unit>::substitute(char type, View value) {
  Unit placeholder[kMatchStringSize];
  // The number is used up before the replacement, so a missing placeholder or a failure does not
  // shift later parameters.
  buildMatchString(placeholder, type);
  return remember(this->replaceAll(placeholder, value));
}

template <typename Unit>
ZuStatus BasicParamString<Unit>::remember(ZuStatus status) {
  // Only ever set here; a later success must not hide an earlier failure from operator<<.
  if (failed(status)) hasError_ = true;
  return status;
}

// The member bodies are visible only here, and the header declares these instances extern, so
// other code links to them.
template class BasicParamString<char>;
template class BasicParamString<char16_t>;

ZuStatus ZuParamStringW::initialize(const char* text, zuCPType kind) {
  // Three arguments select the inherited template, which also restarts the parameter count.
  return initialize(text, lengthOf(text, kind), kind);
}

ZuStatus ZuParamStringW::initialize(const char* text, CodePage codePage) {
  return initialize(text, lengthOf(text), codePage);
}

ZuStatus ZuParamStringW::initialize(const char* text, UConverter* converter) {
  return initialize(text, lengthOf(text), converter);
}

}  // namespace zu
