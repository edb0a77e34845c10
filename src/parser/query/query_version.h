#pragma once

#include <cstdint>

namespace zu {

// The version in the header of a saved query. The defaults stand for numbers that are absent.
struct QueryVersion {
  uint32_t major = 1;
  uint32_t minor = 0;
  uint32_t third = 0;

  bool operator==(const QueryVersion&) const = default;
};

}  // namespace zu
