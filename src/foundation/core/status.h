#pragma once

namespace zu {

// The result of nearly every operation. Whoever returns Failure has already posted the reason on
// the calling thread's error list; a warning posted on the way leaves the result Success.
// clang-format off
enum class [[nodiscard]] ZuStatus { Success = 0, Failure = 1 };
// clang-format on

constexpr bool succeeded(ZuStatus status) { return status == ZuStatus::Success; }
constexpr bool failed(ZuStatus status) { return status != ZuStatus::Success; }

// Success when the condition holds. For failures whose reason has been posted already.
constexpr ZuStatus successIf(bool condition) {
  return condition ? ZuStatus::Success : ZuStatus::Failure;
}

}  // namespace zu

// Returns Failure from the enclosing function when the operation fails.
#define ZU_TRY(...)                                                \
  do {                                                             \
    if (::zu::failed(__VA_ARGS__)) return ::zu::ZuStatus::Failure; \
  } while (false)
