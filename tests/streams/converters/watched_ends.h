#pragma once

// Sources and sinks that make a converter's work hard, and show what it did.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "streams/memory_sink.h"
#include "streams/memory_source.h"
#include "support/status_checks.h"
#include "support/stream_values.h"

namespace zu::test {

// Lends the given pieces, every other one at an odd address, and each only until the next call.
class Pieces : public ZuMemorySource {
 public:
  explicit Pieces(std::vector<std::string> pieces)
      : ZuMemorySource(nullptr, 0), pieces_(std::move(pieces)) {}

  using ZuMemorySource::getData;
  ZuStatus getData(const void** data, uint32_t* length, bool* more) override {
    const std::string& piece = pieces_.at(next_++);
    const size_t offset = next_ % 2;
    lent_ = std::vector<char>(offset + piece.size());
    std::ranges::copy(piece, lent_.data() + offset);
    *data = lent_.data() + offset;
    *length = piece.size();
    *more = next_ < pieces_.size();
    return ZuStatus::Success;
  }

 private:
  std::vector<std::string> pieces_;
  std::vector<char> lent_;
  size_t next_ = 0;
};

// Keeps a whole value, and what it was told about it.
class Collector : public ZuMultiMemorySink {
 public:
  using Call = std::pair<uint32_t, bool>;

  explicit Collector(uint32_t chunkSize = 64, bool inPlace = true)
      : ZuMultiMemorySink(chunkSize, inPlace, true) {}

  ZuStatus writeData(const void* data, uint32_t length, bool more) override {
    calls.emplace_back(length, more);
    return ZuMultiMemorySink::writeData(data, length, more);
  }
  ZuStatus dataWritten(uint32_t length, bool more) override {
    calls.emplace_back(length, more);
    return ZuMultiMemorySink::dataWritten(length, more);
  }

  std::string text() const { return contentsOf(contents()); }

  bool endedOnce() const {
    return std::ranges::count(calls, false, &Call::second) == 1 && !calls.back().second;
  }

  std::vector<Call> calls;
};

// An application's buffers, one at a time.
class Window : public ZuMemorySink {
 public:
  explicit Window(uint32_t size = 0) : ZuMemorySink(nullptr, 0, false, true, true) { renew(size); }

  void renew(uint32_t size) {
    bytes_ = std::vector<char>(size, '#');
    setBuffer(bytes_.data(), size);
  }

  std::string text(size_t extra = 0) const { return {bytes_.data(), written() + extra}; }

 private:
  std::vector<char> bytes_;
};

inline ZuDataSource* sourceOf(std::string_view text) {
  return new ZuMemorySource(text.data(), text.size());
}

}  // namespace zu::test
