#pragma once

#include <cerrno>

namespace zu {

// Repeats a system call for as long as a signal interrupts it, and gives its last result.
template <typename Call>
auto retryInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace zu
