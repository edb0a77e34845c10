#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/thread_data.h"
#include "foundation/errors/error_list.h"

namespace zu {

// The calling thread's stack of error lists, which it borrows. Errors go to the list on top, the
// current one. On a thread without a list nothing is recorded, and the results are null, 0 or the
// dummy error.
class ZU_API ZuErrorKeeper {
 public:
  // Registers the thread and pushes the list. Without the memory to register, it marks the list.
  static void setErrorList(ZuErrorList* list);

  // Pops the current list and releases one registration of the thread.
  static ZuErrorList* giveUpErrorList();

  // The same on a thread's record, without registering or releasing.
  static void setErrorList(ZuErrorList* list, ZuThreadInfo* thread);
  static ZuErrorList* giveUpErrorList(ZuThreadInfo* thread);

  static ZuErrorList* currentList();
  static void* getOwnerOfList();

  // Gives the error once it is stored, or else the dummy. Null is allowed.
  static ZuError& addError(ErrorPtr error);

  // On a one-error list the mark takes the place of the error.
  static void addMemoryError();

  static ZuError* getLastError();
  static Message getLastErrorNumber();
  static int32_t getLastNativeError();
  static void setLastErrorType(ErrorType type);
  static void clearLastError();

  // The placeholders of the appended text count from 1 again.
  static ZuError& appendTextToLastError(const char16_t* text);
  static ZuError& appendTextToLastError(const char* text);
};

// A list of its own that is current until the scope ends. What is posted on it goes with it.
class [[nodiscard]] ScopedErrorList {
 public:
  explicit ScopedErrorList(bool allowMany = true) : list_(nullptr, allowMany) {
    ZuErrorKeeper::setErrorList(&list_);
  }
  ~ScopedErrorList() { ZuErrorKeeper::giveUpErrorList(); }

  ZuErrorList& list() { return list_; }
  const ZuErrorList& list() const { return list_; }

 private:
  ZuErrorList list_;
};

}  // namespace zu
