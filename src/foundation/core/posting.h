#pragma once

// Posting a diagnostic on the calling thread's current error list:
//
//   addError(Message::FileNotFound) << path;
//   return ZuStatus::Failure;
//
// Errors are made of strings and containers, which themselves must post errors. This header cuts
// that knot: it only declares the calls, and foundation/errors/ defines them.
//
// Posting never fails. Where the error cannot be kept (no list, no memory, a one-error list that
// is full) the result is a dummy that ignores whatever is done to it.

#include <cstdint>
#include <string_view>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/message.h"
#include "foundation/core/status.h"

namespace zu {

class ZuError;
class ZuSubString;
class ZuSubStringW;

enum class ErrorType { Error = 0, Warning = 1 };

// With the catalogue's text of the number.
ZU_API ZuError& addError(Message number, SqlState state = SqlState::None);
ZU_API ZuError& addWarning(Message number, SqlState state = SqlState::None);

// With the caller's text; 8-bit text is in the locale's code page unless a kind is given.
ZU_API ZuError& addError(Message number, const char* text);
ZU_API ZuError& addError(Message number, const char16_t* text);
ZU_API ZuError& addDatabaseError(Message number, int32_t nativeError, const char* text,
                                 ErrorType type, zuCPType kind);

// Extend an error with the catalogue's text of the number. On the last error, the placeholders of
// the new text count from 1 again.
ZU_API ZuError& appendTextToLastError(Message number);
ZU_API ZuError& appendTextToErrorAtPos(Message number, uint32_t position);

// Marks the current list as out of memory. Allocates nothing.
ZU_API void ramAddMemoryError();

// Each fills the next placeholder of the error's text. A null text counts as empty.
ZU_API ZuError& operator<<(ZuError& error, const char* text);
ZU_API ZuError& operator<<(ZuError& error, const char16_t* text);
ZU_API ZuError& operator<<(ZuError& error, std::string_view text);
ZU_API ZuError& operator<<(ZuError& error, std::u16string_view text);
ZU_API ZuError& operator<<(ZuError& error, const ZuSubString& text);
ZU_API ZuError& operator<<(ZuError& error, const ZuSubStringW& text);
ZU_API ZuError& operator<<(ZuError& error, int32_t number);
ZU_API ZuError& operator<<(ZuError& error, uint32_t number);

// Post and fail in one step: `return fail(Message::NotANumber, text);`
template <typename... Parameters>
ZuStatus fail(Message number, SqlState state, const Parameters&... parameters) {
  [[maybe_unused]] ZuError* error = &addError(number, state);
  ((error = &(*error << parameters)), ...);
  return ZuStatus::Failure;
}

template <typename... Parameters>
ZuStatus fail(Message number, const Parameters&... parameters) {
  return fail(number, SqlState::None, parameters...);
}

inline ZuStatus failOutOfMemory() {
  ramAddMemoryError();
  return ZuStatus::Failure;
}

}  // namespace zu
