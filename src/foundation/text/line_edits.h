#pragma once

// The strings' edits of white space, all in place, which leave quoted sections alone.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace zu {

// Follows a text unit by unit. A section ends at the quote that began it; with a first quote of 0
// there are none.
template <typename Unit>
class QuoteTracker {
 public:
  explicit QuoteTracker(std::array<Unit, 3> quotes) : quotes_(quotes) {}

  // Takes the next unit. An opening quote is inside its section, a closing one outside.
  bool isOutside(Unit unit) {
    if (open_ != 0) {
      if (unit == open_) open_ = 0;
    } else if (quotes_[0] != 0 &&
               (unit == quotes_[0] || unit == quotes_[1] || unit == quotes_[2])) {
      open_ = unit;
    }
    return open_ == 0;
  }

 private:
  std::array<Unit, 3> quotes_;
  Unit open_ = 0;
};

// Where a line grows beyond the width, its last blank becomes a line break.
template <typename Unit>
void wrapLines(std::span<Unit> text, size_t width, std::array<Unit, 3> quotes) {
  QuoteTracker<Unit> tracker(quotes);
  size_t lineStart = 0;
  size_t lastBlank = 0;
  for (size_t offset = 0; offset < text.size(); ++offset) {
    if (tracker.isOutside(text[offset]) && text[offset] == ' ') lastBlank = offset;
    if (offset - lineStart >= width && lastBlank > lineStart) {
      text[lastBlank] = '\n';
      lineStart = lastBlank + 1;
    }
  }
}

// Each run of the targets becomes one blank, or nothing before the end. Gives the new length.
template <typename Unit>
size_t collapseRuns(std::span<Unit> text, std::string_view targets, std::array<Unit, 3> quotes) {
  const auto isTarget = [targets](Unit unit) {
    return std::find(targets.begin(), targets.end(), unit) != targets.end();
  };
  QuoteTracker<Unit> tracker(quotes);
  size_t length = 0;
  for (size_t offset = 0; offset < text.size(); ++offset) {
    const Unit following = offset + 1 < text.size() ? text[offset + 1] : 0;
    if (!tracker.isOutside(text[offset]) || !isTarget(text[offset])) {
      text[length++] = text[offset];
    } else if (following != 0 && !isTarget(following)) {
      text[length++] = ' ';
    }
  }
  return length;
}

}  // namespace zu
