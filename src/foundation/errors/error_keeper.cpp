/*
 * Directs diagnostics to the error list that the calling thread currently has. The lists form a
 * stack: the thread's slot points to the top one, and previous_ links each to the one it covers.
 * Installing a list registers the thread and giving it up releases one registration, so the two
 * calls belong in pairs.
 */
#include "foundation/errors/error_keeper.h"

#include <utility>

namespace zu {
namespace {

ZuErrorList* listOf(ZuThreadInfo* thread) {
  return thread ? static_cast<ZuErrorList*>(thread->slot(PerThreadData::ErrorList)) : nullptr;
}

ZuError& dummyOf(ZuErrorList* list) { return list ? *list->getDummyError() : DummyError; }

template <typename Unit>
ZuError& appendToLast(const Unit* text) {
  ZuError* error = ZuErrorKeeper::getLastError();
  // The dummy absorbs the parameters that follow, which would otherwise go into placeholders of
  // the older text.
  if (!error || failed(error->appendText(text))) return dummyOf(ZuErrorKeeper::currentList());
  error->restartParameters();
  return *error;
}

}  // namespace

void ZuErrorKeeper::setErrorList(ZuErrorList* list) {
  if (rpxPerThreadInit()) {
    setErrorList(list, findThreadInfo());
  } else {
    list->markOutOfMemory();
  }
}

ZuErrorList* ZuErrorKeeper::giveUpErrorList() {
  // The list is taken off while the thread is still registered; after the last release
  // findThreadInfo gives null and the slot is out of reach.
  ZuErrorList* list = giveUpErrorList(findThreadInfo());
  rpxPerThreadTerm();
  return list;
}

void ZuErrorKeeper::setErrorList(ZuErrorList* list, ZuThreadInfo* thread) {
  if (!thread) return;
  // With A installed and then B, B is current and its previous_ is A; giving up returns B and
  // makes A current again.
  list->previous_ = listOf(thread);
  thread->slot(PerThreadData::ErrorList) = list;
}

ZuErrorList* ZuErrorKeeper::giveUpErrorList(ZuThreadInfo* thread) {
  ZuErrorList* list = listOf(thread);
  if (list) thread->slot(PerThreadData::ErrorList) = std::exchange(list->previous_, nullptr);
  return list;
}

ZuErrorList* ZuErrorKeeper::currentList() { return listOf(findThreadInfo()); }

void* ZuErrorKeeper::getOwnerOfList() {
  const ZuErrorList* list = currentList();
  return list ? list->owner() : nullptr;
}

ZuError& ZuErrorKeeper::addError(ErrorPtr error) {
  ZuErrorList* list = currentList();
  // Taken before the move, after which error can no longer be asked for it, and handed out only
  // once the list has accepted the error.
  ZuError* stored = error.get();
  if (!list || !error || list->isFull() || failed(list->add(std::move(error)))) {
    return dummyOf(list);
  }
  return *stored;
}

void ZuErrorKeeper::addMemoryError() {
  if (ZuErrorList* list = currentList()) list->markOutOfMemory();
}

ZuError* ZuErrorKeeper::getLastError() {
  ZuErrorList* list = currentList();
  return list ? list->getLastError() : nullptr;
}

Message ZuErrorKeeper::getLastErrorNumber() {
  const ZuError* error = getLastError();
  return error ? error->number() : Message::None;
}

int32_t ZuErrorKeeper::getLastNativeError() {
  const ZuError* error = getLastError();
  return error ? error->nativeError() : 0;
}

void ZuErrorKeeper::setLastErrorType(ErrorType type) {
  ZuError* error = getLastError();
  if (!error) return;
  if (type == ErrorType::Warning) {
    error->setWarning();
  } else {
    error->resetWarning();
  }
}

void ZuErrorKeeper::clearLastError() {
  if (ZuErrorList* list = currentList()) list->clearLastError();
}

ZuError& ZuErrorKeeper::appendTextToLastError(const char16_t* text) { return appendToLast(text); }

ZuError& ZuErrorKeeper::appendTextToLastError(const char* text) { return appendToLast(text); }

}  // namespace zu
