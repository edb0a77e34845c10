/*
 * Turns a message number or a given text into an error on the calling thread's current list and
 * returns a reference, so that parameters can be streamed into it. The list itself allocates the
 * error, and ZuErrorKeeper decides whether it is stored. Where there is no list or a step fails,
 * callers get the dummy error, so a chain of << needs no checks.
 */
#include "foundation/core/posting.h"

#include "foundation/errors/error_keeper.h"
#include "foundation/errors/message_text.h"

namespace zu {
namespace {

// Adding null stores nothing and is the way to reach the dummy.
ZuError& dummy() { return ZuErrorKeeper::addError(nullptr); }

// Takes the arguments of any allocError().
template <typename... Arguments>
ZuError& post(const Arguments&... arguments) {
  ZuErrorList* list = ZuErrorKeeper::currentList();
  // Asking the current list lets a subclass of ZuErrorList supply its own kind of error.
  return list ? ZuErrorKeeper::addError(list->allocError(arguments...)) : dummy();
}

ZuError& postFromCatalogue(Message number, ErrorType type, SqlState state) {
  // Checked ahead of post() to spare the catalogue lookup on a thread that records nothing.
  if (!ZuErrorKeeper::currentList()) return dummy();
  char16_t text[kMessageTextSize];
  winGetString(text, number);
  ZuError& error = post(number, text, type, SqlState::None, 0);
  return state == SqlState::None ? error : error.setSqlState(state);
}

// After a failure the parameters that follow go to the dummy, not into the wrong placeholders.
template <typename Parameter>
ZuError& fill(ZuError& error, const Parameter& parameter) {
  return succeeded(error.setParam(parameter)) ? error : dummy();
}

}  // namespace

ZuError& addError(Message number, SqlState state) {
  return postFromCatalogue(number, ErrorType::Error, state);
}

ZuError& addWarning(Message number, SqlState state) {
  return postFromCatalogue(number, ErrorType::Warning, state);
}

ZuError& addError(Message number, const char* text) {
  // The text is taken to be in the locale's encoding, and the native error is 0.
  return addDatabaseError(number, 0, text, ErrorType::Error, zuCPType::Locale);
}

ZuError& addError(Message number, const char16_t* text) {
  return post(number, text, ErrorType::Error, SqlState::None, 0);
}

ZuError& addDatabaseError(Message number, int32_t nativeError, const char* text, ErrorType type,
                          zuCPType kind) {
  return post(number, text, kind, type, SqlState::None, nativeError);
}

ZuError& appendTextToLastError(Message number) {
  char16_t text[kMessageTextSize];
  winGetString(text, number);
  return ZuErrorKeeper::appendTextToLastError(text);
}

ZuError& appendTextToErrorAtPos(Message number, uint32_t position) {
  char16_t text[kMessageTextSize];
  winGetString(text, number);
  const ZuErrorList* list = ZuErrorKeeper::currentList();
  // Positions count the stored errors only; the out-of-memory mark has none. Without a list, or
  // past its end, the text is dropped and the dummy returned.
  ZuError* error = list && position < list->count() ? list->at(position) : nullptr;
  return error && succeeded(error->appendText(text)) ? *error : dummy();
}

void ramAddMemoryError() { ZuErrorKeeper::addMemoryError(); }

// The pointer overloads wrap the text first, then join the view overloads, so that every parameter
// goes through fill().
ZuError& operator<<(ZuError& error, const char* text) { return error << ZuSubString(text).view(); }

ZuError& operator<<(ZuError& error, const char16_t* text) { return error << ZuSubStringW(text); }

ZuError& operator<<(ZuError& error, std::string_view text) { return fill(error, text); }

ZuError& operator<<(ZuError& error, std::u16string_view text) { return fill(error, text); }

ZuError& operator<<(ZuError& error, const ZuSubString& text) { return fill(error, text); }

ZuError& operator<<(ZuError& error, const ZuSubStringW& text) { return fill(error, text.view()); }

ZuError& operator<<(ZuError& error, int32_t number) { return fill(error, number); }

ZuError& operator<<(ZuError& error, uint32_t number) { return fill(error, number); }

}  // namespace zu
