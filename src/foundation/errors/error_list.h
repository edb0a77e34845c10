#pragma once

#include <cstdint>

#include "foundation/containers/array_of.h"
#include "foundation/containers/sorted_array.h"
#include "foundation/core/export.h"
#include "foundation/errors/error.h"

namespace zu {

enum class ErrorsMix { None = 0, ErrorsAndWarnings = 1, ErrorsOnly = 2, WarningsOnly = 3 };

// The diagnostics of a thread or a handle, which it owns and keeps in the order of their posting.
// Running out of memory stores nothing: it marks the list, and while the mark is set, whoever asks
// for the last error or removes one gets the static out-of-memory error.
//
// One thread uses a list at a time, and gives it up (ZuErrorKeeper) before it is destroyed.
class ZU_API ZuErrorList : public ZuSortedArray {
 public:
  // Unless many are allowed, errors and warnings that are posted after an error are dropped.
  explicit ZuErrorList(void* owner = nullptr, bool allowMany = true);

  // Every error comes from one of these, so that a subclass can supply objects of its own.
  virtual ZuError* getMemoryError();
  virtual ZuError* getDummyError();
  virtual ErrorPtr allocError(Message number, const char* text, zuCPType kind, ErrorType type,
                              SqlState state, int32_t nativeError);
  virtual ErrorPtr allocError(Message number, const char* text, CodePage codePage, ErrorType type,
                              SqlState state, int32_t nativeError);
  virtual ErrorPtr allocError(Message number, const char* text, UConverter* converter,
                              ErrorType type, SqlState state, int32_t nativeError);
  virtual ErrorPtr allocError(Message number, const char16_t* text, ErrorType type, SqlState state,
                              int32_t nativeError);

  void* owner() const { return owner_; }
  bool outOfMemory() const { return outOfMemory_; }

  // The mark counts as an error in these.
  uint32_t errorCount() const;
  uint32_t warningCount() const;
  bool isExistingError() const;
  bool isWarningOnly() const;

  // Of the stored errors only.
  ErrorsMix getErrorsMix() const;

  // Appends the error. One that cannot be stored is released, and the list is marked.
  ZuStatus add(ErrorPtr error);

  // Null where there is no such error.
  ZuError* getLastError();
  ErrorPtr removeFirstError();
  ErrorPtr removeLastError();
  ErrorPtr removeAtIndex(uint32_t position);
  void clearLastError() { removeLastError(); }

  // The stored errors, by position, as a range, or with the list's own cursor (null past the end).
  ZuError* at(uint32_t position) const { return static_cast<ZuError*>(ZuArray::at(position)); }
  auto begin() const { return ItemsOf<ZuError>(*this).begin(); }
  auto end() const { return ItemsOf<ZuError>(*this).end(); }
  ZuError* getFirstNode() { return getNodeAtPos(0); }
  ZuError* getNextNode() { return getNodeAtPos(cursor_); }
  ZuError* getNodeAtPos(uint32_t position);

  // Appends the 8-bit texts of the stored errors, with the separator between them.
  ZuStatus concatErrors(ZuString& out, char separator);

  void setWarningAfterPos(uint32_t position);

  // The mark, too, becomes a stored warning.
  void changeErrorsToWarnings();

  void appendTextStartingAtPos(const char* text, uint32_t position);
  void moveLastErrorToPos(uint32_t position);

  // Append the errors of another list, and take on its mark.
  void moveErrorsFromList(ZuErrorList& source);
  void copyErrorsFromList(const ZuErrorList& source);

 private:
  friend class ZuErrorKeeper;

  bool isFull() const { return !allowMany_ && isExistingError(); }
  void markOutOfMemory();
  ErrorPtr takeStored(uint32_t position);

  void* owner_;
  ZuErrorList* previous_ = nullptr;  // on the thread's stack of lists
  ErrorPtr displaced_;
  uint32_t cursor_ = 0;
  bool allowMany_;
  bool outOfMemory_ = false;
};

}  // namespace zu
