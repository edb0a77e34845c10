#pragma once

// Values for the streams' tests, as strings of bytes.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "streams/data_source.h"
#include "streams/memory_file.h"

namespace zu::test {

// The same numbers on every machine, for one seed.
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}

  uint32_t between(size_t lowest, size_t highest) {
    return static_cast<uint32_t>(lowest + engine_() % (highest - lowest + 1));
  }
  bool flip() { return between(0, 1) == 1; }
  std::string bytes(size_t count);

 private:
  std::mt19937 engine_;
};

std::string contentsOf(const MemFile& file);

// Read a source to its end, with the lending getData and with the copying one.
std::vector<std::string> piecesOf(ZuDataSource& source);
std::string copyOf(ZuDataSource& source, uint32_t capacity);

}  // namespace zu::test
