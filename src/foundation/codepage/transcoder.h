#pragma once

// The conversion of a text through UTF-16, on which all functions that take a converter stand.

#include <unicode/ucnv.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zu {

// In place of a converter: that side is UTF-16 in this machine's byte order, at any address.
inline constexpr UConverter* kNoConverter = nullptr;

struct Route {
  UConverter* from;
  UConverter* to;
};

// Sizes are in bytes.
struct Transcoded {
  UErrorCode code = U_ZERO_ERROR;
  size_t written = 0;
  size_t consumed = 0;
};

// Converts as many whole characters as fit; exactly the source that was consumed is in the target.
// After stopping short, converters with a shift state keep it, but only for the rest of that
// source.
Transcoded transcode(Route route, std::string_view source, std::span<char> target);

// The size of the whole source's output.
UErrorCode measureOutput(Route route, std::string_view source, uint64_t& size);

void resetConverters(Route route);

}  // namespace zu
