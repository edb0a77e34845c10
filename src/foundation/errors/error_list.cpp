/*
 * Keeps errors and warnings as owned objects in an array, beside a flag that stands for an
 * out-of-memory error without storing one. Adding hands an error's ownership to the array and sets
 * its back pointer; takeStored() reverses both and is the way out for removal, moving and
 * displacement. The flag takes precedence over the stored errors when the last error is read or
 * one is removed. Positions shift with each removal, so the cursor starts over then.
 */
#include "foundation/errors/error_list.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace zu {
namespace {

// The number of the warning that an out-of-memory mark turns into.
constexpr Message kOutOfMemoryWarning{2};

}  // namespace

ZuErrorList::ZuErrorList(void* owner, bool allowMany)
    : ZuSortedArray(Ownership::Owned), owner_(owner), allowMany_(allowMany) {
  // Without this the base array would sort; the list relies on the order of posting.
  setAppending(true);
}

ZuError* ZuErrorList::getMemoryError() { return &MemoryError; }

ZuError* ZuErrorList::getDummyError() { return &DummyError; }

ErrorPtr ZuErrorList::allocError(Message number, const char* text, zuCPType kind, ErrorType type,
                                 SqlState state, int32_t nativeError) {
  return ErrorPtr(new ZuError(number, text, kind, type, state, nativeError));
}

ErrorPtr ZuErrorList::allocError(Message number, const char* text, CodePage codePage,
                                 ErrorType type, SqlState state, int32_t nativeError) {
  return ErrorPtr(new ZuError(number, text, codePage, type, state, nativeError));
}

ErrorPtr ZuErrorList::allocError(Message number, const char* text, UConverter* converter,
                                 ErrorType type, SqlState state, int32_t nativeError) {
  return ErrorPtr(new ZuError(number, text, converter, type, state, nativeError));
}

ErrorPtr ZuErrorList::allocError(Message number, const char16_t* text, ErrorType type,
                                 SqlState state, int32_t nativeError) {
  return ErrorPtr(new ZuError(number, text, type, state, nativeError));
}

// With three stored entries, one of them a warning, and the mark set, this gives 3 - 1 + 1 = 3.
uint32_t ZuErrorList::errorCount() const {
  return count() - warningCount() + (outOfMemory_ ? 1 : 0);
}

uint32_t ZuErrorList::warningCount() const {
  return static_cast<uint32_t>(std::count_if(begin(), end(), std::mem_fn(&ZuError::isWarning)));
}

bool ZuErrorList::isExistingError() const {
  return outOfMemory_ || !std::all_of(begin(), end(), std::mem_fn(&ZuError::isWarning));
}

bool ZuErrorList::isWarningOnly() const { return !empty() && !isExistingError(); }

ErrorsMix ZuErrorList::getErrorsMix() const {
  if (empty()) return ErrorsMix::None;
  if (isWarningOnly()) return ErrorsMix::WarningsOnly;
  return warningCount() == 0 ? ErrorsMix::ErrorsOnly : ErrorsMix::ErrorsAndWarnings;
}

ZuStatus ZuErrorList::add(ErrorPtr error) {
  // A static error is not stored. The out-of-memory one leaves only the mark, and another leaves
  // no trace, yet both count as success.
  if (error && error->isStatic()) {
    outOfMemory_ |= error->isOutOfMemory();
    return ZuStatus::Success;
  }
  if (!error || failed(ZuSortedArray::add(error.get()))) {
    outOfMemory_ = true;
    return ZuStatus::Failure;
  }
  // Ownership is let go only after the array has taken the pointer. On the failure path above, the
  // ErrorPtr still holds the error and releases it.
  error.release()->owningList_ = this;
  return ZuStatus::Success;
}

ZuError* ZuErrorList::getLastError() {
  if (outOfMemory_) return getMemoryError();
  return empty() ? nullptr : at(count() - 1);
}

ErrorPtr ZuErrorList::removeFirstError() { return removeAtIndex(0); }

// On an empty list count() - 1 wraps to 4294967295, which the range check in removeAtIndex() turns
// into null.
ErrorPtr ZuErrorList::removeLastError() { return removeAtIndex(count() - 1); }

ErrorPtr ZuErrorList::removeAtIndex(uint32_t position) {
  // A set mark is used up first, whatever the position, and no stored error is touched. A second
  // call then reaches the stored ones.
  if (std::exchange(outOfMemory_, false)) return ErrorPtr(getMemoryError());
  return position < count() ? takeStored(position) : nullptr;
}

ZuError* ZuErrorList::getNodeAtPos(uint32_t position) {
  if (position >= count()) return nullptr;
  // getNextNode() goes on from here. Past the end the cursor stays put, so further calls keep
  // giving null.
  cursor_ = position + 1;
  return at(position);
}

// Loops that allocate go by position, because running out of memory can shorten the list.
ZuStatus ZuErrorList::concatErrors(ZuString& out, char separator) {
  for (uint32_t position = 0; position < count(); ++position) {
    if (position > 0) ZU_TRY(out.concat(separator));
    ZU_TRY(at(position)->concatErrorText(out));
  }
  return ZuStatus::Success;
}

// The error at the position itself keeps its type: with four stored and position 1, those at 2 and
// 3 become warnings.
void ZuErrorList::setWarningAfterPos(uint32_t position) {
  if (position >= count()) return;
  while (++position < count()) at(position)->setWarning();
}

void ZuErrorList::changeErrorsToWarnings() {
  if (outOfMemory_) {
    static_cast<void>(add(allocError(kOutOfMemoryWarning, getMemoryError()->getErrorTextW(),
                                     ErrorType::Warning, SqlState::None, 0)));
    // Cleared after add(), which sets the mark again if the warning cannot be stored.
    outOfMemory_ = false;
  }
  for (ZuError* error : *this) error->setWarning();
}

void ZuErrorList::appendTextStartingAtPos(const char* text, uint32_t position) {
  for (; position < count(); ++position) static_cast<void>(at(position)->appendText(text));
}

void ZuErrorList::moveLastErrorToPos(uint32_t position) {
  // Also keeps an empty list away from end() - 1 below.
  if (position >= count()) return;
  const std::span<void*> moved = items().subspan(position);
  // Turns the tail by one place: A B C D with position 1 becomes A D B C.
  std::rotate(moved.begin(), moved.end() - 1, moved.end());
}

void ZuErrorList::moveErrorsFromList(ZuErrorList& source) {
  // Moving a list into itself would put each error back at the end, and the loop would never
  // finish.
  if (&source == this) return;
  while (!source.empty()) static_cast<void>(add(source.takeStored(0)));
  // The mark is carried over separately, since takeStored() passes it by, unlike
  // removeFirstError().
  outOfMemory_ |= std::exchange(source.outOfMemory_, false);
}

void ZuErrorList::copyErrorsFromList(const ZuErrorList& source) {
  outOfMemory_ |= source.outOfMemory_;
  // Fixed before the loop, so that a list copied into itself only doubles. The smaller of both
  // counts also covers a source that shrinks on the way.
  const uint32_t originals = source.count();
  for (uint32_t position = 0; position < std::min(originals, source.count()); ++position) {
    ZuError& error = *source.at(position);
    ErrorPtr copy = allocError(error.number(), error.getErrorTextW(), error.type(),
                               error.sqlStateId(), error.nativeError());
    if (copy) copy->setSqlState(error.sqlStateId(), error.sqlStateText());
    // A null copy is passed on too, because add() then marks this list.
    static_cast<void>(add(std::move(copy)));
  }
}

// Memory may run out in the very call that appends a parameter to the error that has to make way.
// So that error is kept alive, out of sight, until another is displaced.
void ZuErrorList::markOutOfMemory() {
  // isFull() must be asked before the mark is set, since the mark alone would make it true, even
  // with nothing stored to take.
  if (!outOfMemory_ && isFull()) displaced_ = takeStored(count() - 1);
  outOfMemory_ = true;
}

// The position must be below count(). The error comes back without an owning list, and the caller
// owns it.
ErrorPtr ZuErrorList::takeStored(uint32_t position) {
  ErrorPtr error(at(position));
  ZuSortedArray::removeAtIndex(position);
  error->owningList_ = nullptr;
  cursor_ = 0;
  return error;
}

}  // namespace zu
