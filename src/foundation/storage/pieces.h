#pragma once

// Arithmetic for storage that is divided into blocks or pages.

#include <algorithm>
#include <cstdint>

#include "foundation/core/status.h"

namespace zu {

constexpr uint64_t roundUp(uint64_t value, uint32_t multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

// Cuts a range where one block ends and the next begins, and calls transfer(done, size) for each
// piece until one fails. `done` counts the bytes of the pieces before it.
template <typename Transfer>
ZuStatus forEachPiece(uint64_t offset, uint32_t length, uint32_t blockSize, Transfer transfer) {
  for (uint32_t done = 0; done < length;) {
    const auto leftInBlock = static_cast<uint32_t>(blockSize - (offset + done) % blockSize);
    const uint32_t size = std::min(leftInBlock, length - done);
    ZU_TRY(transfer(done, size));
    done += size;
  }
  return ZuStatus::Success;
}

}  // namespace zu
