#include "foundation/text/hex.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>

#include "foundation/core/byte_order.h"
#include "foundation/core/posting.h"
#include "foundation/text/ascii.h"

namespace zu {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr unsigned kBitsPerDigit = 4;
constexpr unsigned kDigitMask = 0xF;

template <typename Unit>
std::optional<unsigned> digitValue(Unit unit) {
  constexpr unsigned kValueOfA = 10;
  if (isAsciiDigit(unit)) return unit - '0';
  if (unit >= 'A' && unit <= 'F') return unit - 'A' + kValueOfA;
  if (unit >= 'a' && unit <= 'f') return unit - 'a' + kValueOfA;
  return std::nullopt;
}

template <typename Unit>
void writeDigits(Unit* out, size_t count, uint32_t value) {
  for (; count > 0; value >>= kBitsPerDigit) {
    storeNative<Unit>(out + --count, kDigits[value & kDigitMask]);
  }
}

// From the end, so that the text may take the place of the bytes.
template <typename Unit>
size_t encode(Unit* out, const void* bytes, size_t count) {
  for (size_t i = count; i-- > 0;) {
    writeDigits(out + 2 * i, 2, static_cast<const uint8_t*>(bytes)[i]);
  }
  return 2 * count * sizeof(Unit);
}

template <typename Unit>
ZuStatus decode(void* out, const Unit* text, size_t length, std::optional<uint8_t> escape = {},
                uint32_t* written = nullptr) {
  auto* bytes = static_cast<uint8_t*>(out);
  size_t count = 0;
  for (size_t i = 0; i < length; i += 2) {
    const bool whole = i + 1 < length;
    const auto high = digitValue(loadNative<Unit>(text + i));
    const auto low = digitValue(whole ? loadNative<Unit>(text + i + 1) : Unit{'0'});
    if (!high || !low) return fail(Message::InvalidHexDigit);
    const auto byte = static_cast<uint8_t>((*high << kBitsPerDigit) | *low);
    bytes[count++] = byte;
    if (whole && byte == escape) bytes[count++] = byte;
  }
  if (written) *written = static_cast<uint32_t>(count);
  return ZuStatus::Success;
}

}  // namespace

uint16_t hexify(char* out, uint32_t value, uint16_t minDigits) {
  const auto bits = static_cast<unsigned>(std::bit_width(value | 1U));
  const auto count = std::max<uint16_t>(minDigits, (bits + kBitsPerDigit - 1) / kBitsPerDigit);
  writeDigits(out, count, value);
  out[count] = 0;
  return count;
}

size_t hexify(char* out, const void* bytes, size_t count) { return encode(out, bytes, count); }

size_t hexifyHuge(char* out, const void* bytes, size_t count) { return encode(out, bytes, count); }

size_t wideHexify(char16_t* out, const void* bytes, size_t count) {
  return encode(out, bytes, count);
}

ZuStatus dehexify(void* out, const char* text, size_t length) { return decode(out, text, length); }

ZuStatus dehexifyHuge(void* out, const char* text, size_t length) {
  return decode(out, text, length);
}

ZuStatus wideDehexify(void* out, const char16_t* text, size_t length) {
  return decode(out, text, length);
}

ZuStatus dehexify(void* out, const char* text, size_t length, uint8_t escape, uint32_t* written) {
  return decode(out, text, length, escape, written);
}

bool isHexString(const char* text, size_t length) {
  return std::all_of(text, text + length, [](char unit) { return digitValue(unit).has_value(); });
}

}  // namespace zu
