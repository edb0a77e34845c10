#pragma once

#include <chrono>
#include <optional>

namespace zu {

// In milliseconds; without a value the wait has no end.
using WaitLimit = std::optional<std::chrono::milliseconds>;

}  // namespace zu
