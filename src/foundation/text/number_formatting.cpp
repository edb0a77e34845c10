// The half of numbers.h that writes decimal text.

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <utility>

#include "foundation/core/byte_order.h"
#include "foundation/text/numbers.h"

namespace zu {
namespace {

// This is 20: 18446744073709551615 has 20 digits, and the lowest int64_t has 19 and a sign.
constexpr size_t kLongestNumber = std::numeric_limits<uint64_t>::digits10 + 1;
constexpr uint16_t kMostDigitsInColumn = 10;

enum class UnitOrder { Native, Swapped };

// Writes to a local buffer first, so the length is known before `out` is touched. Any number has
// at least one digit, so a result of 0 can only mean that it did not fit.
template <typename Unit, typename Integer>
uint16_t format(Unit* out, size_t size, Integer value, UnitOrder order = UnitOrder::Native) {
  char text[kLongestNumber];
  const auto length = static_cast<uint16_t>(std::to_chars(text, std::end(text), value).ptr - text);
  const auto toUnit = [order](char byte) {
    // The byte is widened before it is swapped: in UTF-16 the digit 7 goes from 0x0037 to 0x3700.
    const auto unit = static_cast<Unit>(byte);
    return order == UnitOrder::Swapped ? swapBytes(unit) : unit;
  };
  if (length > size) {
    // -123 leaves just its minus sign in 3 units, and nothing at all in 1.
    if (std::cmp_less(value, 0) && size >= 2) out[0] = toUnit('-');
    return 0;
  }
  std::transform(text, text + length, out, toUnit);
  return length;
}

template <typename Unit, typename Integer>
uint16_t formatTerminated(Unit* out, Integer value) {
  // The size is that of the longest number, not the room in `out`, so this cannot fail and the
  // caller must provide enough units.
  const uint16_t length = format(out, kLongestNumber, value);
  out[length] = 0;
  return length;
}

}  // namespace

uint16_t convert(char* out, size_t size, uint64_t value) { return format(out, size, value); }
uint16_t convert(char* out, size_t size, int64_t value) { return format(out, size, value); }
uint16_t convert(char* out, size_t size, uint32_t value) { return format(out, size, value); }
uint16_t convert(char* out, size_t size, int32_t value) { return format(out, size, value); }

uint16_t convert(char16_t* out, size_t size, uint64_t value) { return format(out, size, value); }
uint16_t convert(char16_t* out, size_t size, int64_t value) { return format(out, size, value); }
uint16_t convert(char16_t* out, size_t size, uint32_t value) { return format(out, size, value); }
uint16_t convert(char16_t* out, size_t size, int32_t value) { return format(out, size, value); }

uint16_t convertUTF16Swap(char16_t* out, size_t size, uint64_t value) {
  return format(out, size, value, UnitOrder::Swapped);
}

uint16_t convertUTF16Swap(char16_t* out, size_t size, int64_t value) {
  return format(out, size, value, UnitOrder::Swapped);
}

uint16_t convertUTF16Swap(char16_t* out, size_t size, uint32_t value) {
  return format(out, size, value, UnitOrder::Swapped);
}

uint16_t convertUTF16Swap(char16_t* out, size_t size, int32_t value) {
  return format(out, size, value, UnitOrder::Swapped);
}

uint16_t convert(char* out, uint64_t value) { return formatTerminated(out, value); }
uint16_t convert(char* out, int64_t value) { return formatTerminated(out, value); }
uint16_t convert(char16_t* out, uint64_t value) { return formatTerminated(out, value); }
uint16_t convert(char16_t* out, int64_t value) { return formatTerminated(out, value); }
uint16_t convert(char16_t* out, uint32_t value) { return formatTerminated(out, value); }
uint16_t convert(char16_t* out, int32_t value) { return formatTerminated(out, value); }

// `out` needs width + 1 bytes, because the whole column is blanked and terminated before any digit
// goes in.
uint16_t convert(char* out, uint16_t width, uint64_t value, bool leftAlign) {
  *std::fill_n(out, width, ' ') = 0;
  if (value == 0) return 0;
  const uint16_t room = std::min(width, kMostDigitsInColumn);
  char digits[kMostDigitsInColumn];
  const uint16_t count = format(digits, room, value);
  // Zero has already returned, so a count of 0 means too many digits. 12345678901 in a width of 12
  // shows as two blanks and ten asterisks.
  if (count == 0) std::fill_n(digits, room, '*');
  const uint16_t shown = count == 0 ? room : count;
  std::copy_n(digits, shown, leftAlign ? out : out + width - shown);
  return count;
}

uint16_t convert(char* out, uint16_t width, int64_t value, bool leftAlign) {
  const auto bits = static_cast<uint64_t>(value);
  // A width of 0 must not get past this line, as width - 1 would wrap to 65535.
  if (value >= 0 || width == 0) return convert(out, width, bits, leftAlign);
  // The digits get a column one byte narrower, which keeps a place for the sign. The unsigned
  // negation also holds for the lowest int64_t, whose magnitude is 9223372036854775808.
  const uint16_t count = convert(out + 1, static_cast<uint16_t>(width - 1), 0 - bits, leftAlign);
  out[0] = ' ';
  // Puts the sign right before the first digit or asterisk: -42 in a width of 6 is three blanks
  // and -42. With a width of 1 the search finds nothing, and the sign fills out[0].
  std::find_if(out + 1, out + width, [](char byte) { return byte != ' '; })[-1] = '-';
  return count;
}

}  // namespace zu
