#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tracer/current_options.h"
#include "tracer/line.h"

namespace zu {

enum class Masking { None, Whole, ConnectionString };

// Text in the application's memory.
struct ForeignText {
  const void* units;
  bool utf16;
  Masking masking = Masking::None;

  // The units before the terminator, of which no more than `limit` are read.
  size_t measure(size_t limit = SIZE_MAX) const;
};

// Whether a text of this width is UTF-16, by the application's Unicode type.
inline bool isUtf16(bool wide) { return wide && gAppUnicodeType == SQL_NK_CP_UTF16; }

// Ends the line with so many units of the text: masked, in quotes, escaped, and cut if need be.
// Of the masked text, no more than `limit` units are shown.
void printQuoted(Line& line, const ForeignText& text, size_t count, size_t limit = SIZE_MAX);

}  // namespace zu
