/*
 * Moves the errors on the thread's OpenSSL queue into copies, oldest first, and raises them again
 * in that order on destruction.
 */
#include "net/private_error_queue.h"

#include <cstring>

namespace zu {

PrivateErrorQueue::~PrivateErrorQueue() {
  if (crypto_.err_peek_error() != 0) crypto_.err_clear_error();
  for (const SetAside& error : errors_) {
    // Offsets stay valid when the text buffer moves as it grows; pointers would not.
    const char* detail = &texts_[error.detail];
    crypto_.err_new();
    crypto_.err_set_debug(&texts_[error.file], error.line, &texts_[error.function]);
    // The "%s" keeps percent signs in the detail from being taken as a format.
    crypto_.err_set_error(ERR_GET_LIB(error.code), ERR_GET_REASON(error.code),
                          *detail ? "%s" : nullptr, detail);
  }
}

// Without memory the error is lost, and the thread's list says so.
void PrivateErrorQueue::setAsideOldest() {
  SetAside error{};
  const char* file = nullptr;
  const char* function = nullptr;
  const char* detail = nullptr;
  int flags = 0;
  error.code = crypto_.err_get_error_all(&file, &error.line, &function, &detail, &flags);
  if (succeeded(keep(file, &error.file)) && succeeded(keep(function, &error.function)) &&
      succeeded(keep(detail, &error.detail))) {
    static_cast<void>(errors_.push(error));
  }
}

ZuStatus PrivateErrorQueue::keep(const char* text, size_t* offset) {
  *offset = texts_.size();
  // The extra byte is the terminating zero.
  return texts_.append({text, std::strlen(text) + 1});
}

}  // namespace zu
