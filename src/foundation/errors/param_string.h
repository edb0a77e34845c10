#pragma once

// Texts with numbered placeholders, which parameters fill in the order of the calls: %s1 is a first
// parameter that is a text, %d2 a second one that is a number, %sx10 a tenth. A parameter replaces
// every occurrence of its placeholder; it is no error when there is none.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/text/string.h"

namespace zu {

// What ZuParamString and ZuParamStringW share.
template <typename Unit>
class ZU_API BasicParamString : public StringOf<Unit> {
  using Base = StringOf<Unit>;

 public:
  using View = std::basic_string_view<Unit>;

  // The units that buildMatchString() may write.
  static constexpr size_t kMatchStringSize = sizeof "%sx65535";

  using Base::Base;

  // Any initialisation of the plain string. The parameters count from 1 again.
  template <typename... Arguments>
  ZuStatus initialize(const Arguments&... arguments) {
    return restart(Base::initialize(arguments...));
  }

  // Set by a failure, until the next initialisation succeeds.
  bool hasError() const { return hasError_; }

  uint16_t parameterCount() const { return parameterCount_; }
  void resetParameterCount() { parameterCount_ = 0; }

  // Each uses up the next number, even when it fails.
  ZuStatus setParam(View text);
  ZuStatus setParam(const Unit* text) { return setParam(Base::viewOf(text)); }
  ZuStatus setParam(uint32_t number);
  ZuStatus setParam(int32_t number);

  // Sets the text in quotes, with the quotes within it doubled.
  ZuStatus setQuotedParam(const Unit* text, Unit quote);

  // Uses up the next number and writes its placeholder, terminated. The type is 's' or 'd'.
  void buildMatchString(Unit* buffer, char type);

  // As setParam(), but does nothing after a failure.
  template <typename Parameter>
  BasicParamString& operator<<(const Parameter& parameter) {
    if (!hasError_) static_cast<void>(setParam(parameter));
    return *this;
  }

 private:
  ZuStatus restart(ZuStatus initialization);
  ZuStatus setNumber(int64_t number);
  ZuStatus substitute(char type, View value);
  ZuStatus remember(ZuStatus status);

  uint16_t parameterCount_ = 0;
  bool hasError_ = false;
};

extern template class BasicParamString<char>;
extern template class BasicParamString<char16_t>;

class ZU_API ZuParamString : public BasicParamString<char> {
 public:
  using BasicParamString::BasicParamString;
};

class ZU_API ZuParamStringW : public BasicParamString<char16_t> {
 public:
  // These convert a terminated text.
  using BasicParamString::initialize;
  ZuStatus initialize(const char* text, zuCPType kind);
  ZuStatus initialize(const char* text, CodePage codePage);
  ZuStatus initialize(const char* text, UConverter* converter);
};

}  // namespace zu
