/*
 * Passes thread calls on to the POSIX ones and turns a failed creation into a posted error.
 * UtlThreadCreate returns the error number itself instead of setting errno, and
 * UtlThreadCreateFail takes such a number, with 0 for success.
 */
#include "foundation/os/threads.h"

#include <sched.h>

#include "foundation/core/posting.h"
#include "foundation/errors/message_text.h"
#include "foundation/errors/param_string.h"
#include "foundation/text/numbers.h"

namespace zu {
namespace {

// The result of a creation that gives no reason.
constexpr int32_t kThreadLimitReached = -1;

ZuStatus failToCreate(std::u16string_view reason) {
  return fail(Message::ThreadNotCreated, SqlState::GeneralError, reason);
}

}  // namespace

void bosYieldThread(uint32_t) { sched_yield(); }

ZuStatus bosCreateThread(ThreadRoutine, uint32_t, void*, uint32_t, uint32_t*) {
  return ZuStatus::Failure;
}

int UtlThreadCreate(ThreadRoutine start, void* argument, pthread_t* id) {
  return pthread_create(id, nullptr, start, argument);
}

void UtlThreadExit(void* value) { pthread_exit(value); }

pthread_t UtlThreadGetId() { return pthread_self(); }

ZuStatus UtlThreadCreateFail(int32_t result) {
  if (result == 0) return ZuStatus::Success;
  char16_t text[kMessageTextSize];
  // pthread_create reports failures as positive numbers, so -1 cannot be mistaken for one of them.
  if (result == kThreadLimitReached) {
    winGetString(text, Message::TooManyThreads);
    return failToCreate(text);
  }

  winGetString(text, Message::ThreadSystemError);
  ZuParamStringW reason;
  if (succeeded(reason.initialize(std::u16string_view(text))) &&
      succeeded(reason.setParam(result))) {
    return failToCreate(reason.view());
  }
  // When the number cannot be put into the message, it becomes the reason by itself, written over
  // the message text in the same buffer.
  convert(text, result);
  return failToCreate(text);
}

}  // namespace zu
