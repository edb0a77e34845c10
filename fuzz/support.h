#pragma once

// What the fuzz targets share.

#include <cstdlib>

namespace zu::fuzz {

// Makes a broken property a crash, which the fuzzer reports with its input.
inline void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace zu::fuzz
