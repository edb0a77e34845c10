#include "tracer/printers/quoted_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <bit>
#include <climits>
#include <cstring>
#include <type_traits>

#include "foundation/core/memory.h"
#include "tracer/current_options.h"
#include "tracer/muted_errors.h"
#include "tracer/printers/passwords.h"

namespace zu {
namespace {

// UTF-16 is shown in ICU's default code page, which this spares us a converter for.
static_assert(U_CHARSET_IS_UTF8);

constexpr std::string_view kMask = "****";
constexpr std::string_view kOutOfMemory = "Out of memory! \n";
constexpr std::string_view kWholeEnding = "\"\n";
constexpr std::string_view kCutEnding = "...\"\n";
constexpr size_t kEscapeDigits = 2;
constexpr UChar32 kReplacementCharacter = 0xFFFD;

template <typename Unit>
bool isPrintable(Unit unit) {
  return static_cast<std::make_unsigned_t<Unit>>(unit - ' ') <= '~' - ' ';
}

constexpr size_t kStretch = 16;

using Bytes = uint8_t __attribute__((vector_size(kStretch)));
using Units = uint16_t __attribute__((vector_size(kStretch * sizeof(char16_t))));

// The number of clear bytes before the first that is set, of flags whose bytes are each all set or
// all clear.
size_t clearBytesBefore(const Bytes& flags) {
#ifdef __SSE2__
  const auto mask = static_cast<unsigned>(_mm_movemask_epi8(std::bit_cast<__m128i>(flags)));
  return mask == 0 ? kStretch : std::countr_zero(mask);
#else
  uint64_t halves[2];
  std::memcpy(halves, &flags, sizeof halves);
  size_t count = 0;
  for (const uint64_t half : halves) {
    if (half != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(half)
                                                                 : std::countl_zero(half);
      return count + bit / CHAR_BIT;
    }
    count += sizeof half;
  }
  return count;
#endif
}

// Copies a stretch of units as bytes, and says how many at its start are printable. All of them
// are written.
size_t copyStretch(const char* from, char* to) {
  Bytes bytes;
  std::memcpy(&bytes, from, sizeof bytes);
  std::memcpy(to, &bytes, sizeof bytes);
  return clearBytesBefore((bytes - uint8_t{' '}) > uint8_t{'~' - ' '});
}

size_t copyStretch(const char16_t* from, char* to) {
  Units units;
  std::memcpy(&units, from, sizeof units);
  const Bytes bytes = __builtin_convertvector(units, Bytes);
  std::memcpy(to, &bytes, sizeof bytes);
  const auto unprintable = (units - uint16_t{' '}) > uint16_t{'~' - ' '};
  return clearBytesBefore(__builtin_convertvector(unprintable, Bytes));
}

// Copies the printable units at the start, as far as they fit, and says how many there were.
template <typename Unit>
size_t copyPrintable(std::basic_string_view<Unit> text, std::span<char> out) {
  const size_t limit = std::min(text.size(), out.size());
  size_t count = 0;
  for (; count + kStretch <= limit; count += kStretch) {
    const size_t printable = copyStretch(&text[count], &out[count]);
    if (printable != kStretch) return count + printable;
  }
  // The last stretch may overlap the one before it, whose units were all printable.
  if (count < limit && limit >= kStretch) {
    const size_t start = limit - kStretch;
    return start + copyStretch(&text[start], &out[start]);
  }
  for (; count < limit && isPrintable(text[count]); ++count) {
    out[count] = static_cast<char>(text[count]);
  }
  return count;
}

// The text between the quotes. It keeps room in the line for either ending.
class Quotation {
 public:
  Quotation(Line& line, size_t limit)
      : line_(line << '"'),
        inner_(line.spare(line.room() - std::min(line.room(), kCutEnding.size()))),
        unitsLeft_(limit) {}

  ~Quotation() {
    line_.advance(inner_.length());
    line_ << (cut_ ? kCutEnding : kWholeEnding);
  }

  template <typename Unit>
  void add(std::basic_string_view<Unit> text) {
    text = text.substr(0, unitsLeft_);
    unitsLeft_ -= text.size();
    while (!cut_ && !text.empty()) {
      const size_t copied = copyPrintable(text, inner_.spare());
      inner_.advance(copied);
      text.remove_prefix(copied);
      if (!text.empty()) text.remove_prefix(escapeFirst(text));
    }
  }

 private:
  void escape(uint8_t byte) {
    cut_ = cut_ || inner_.room() < 1 + kEscapeDigits;
    if (!cut_) inner_ << '\\' << Hexadecimal{byte, kEscapeDigits};
  }

  // These give the number of units that they have taken.
  size_t escapeFirst(std::string_view text) {
    escape(text.front());
    return 1;
  }

  size_t escapeFirst(std::u16string_view text) {
    size_t taken = 0;
    UChar32 character = 0;
    U16_NEXT(text, taken, text.size(), character);
    if (U_IS_SURROGATE(character)) character = kReplacementCharacter;
    uint8_t bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    for (const uint8_t byte : std::span(bytes, length)) escape(byte);
    return taken;
  }

  Line& line_;
  Line inner_;
  size_t unitsLeft_;
  bool cut_ = false;
};

// Most texts are printable throughout and fit: they are written in one piece, with the same bytes
// as a quotation would give. False for any other, of which nothing is written.
template <typename Unit>
bool printPlain(Line& line, std::basic_string_view<Unit> text) {
  const size_t length = 1 + text.size() + kWholeEnding.size();
  if (line.room() < length - kWholeEnding.size() + kCutEnding.size()) return false;
  const std::span<char> out = line.spare();
  if (copyPrintable(text, out.subspan(1)) != text.size()) return false;
  out.front() = '"';
  kWholeEnding.copy(&out[1 + text.size()], kWholeEnding.size());
  line.advance(length);
  return true;
}

template <typename Unit>
void quote(Line& line, const void* units, size_t count, size_t limit, Masking masking) {
  std::basic_string_view text(static_cast<const Unit*>(units), count);
  if (masking == Masking::None && printPlain(line, text.substr(0, limit))) return;
  Quotation quotation(line, limit);
  if (masking == Masking::Whole) return quotation.add(kMask);
  while (masking == Masking::ConnectionString) {
    const auto password = findPassword(text);
    if (!password) break;
    quotation.add(text.substr(0, password->begin));
    quotation.add(kMask);
    text.remove_prefix(password->end);
  }
  quotation.add(text);
}

}  // namespace

size_t ForeignText::measure(size_t limit) const {
  if (!utf16) return strnlen(static_cast<const char*>(units), std::min<size_t>(limit, PTRDIFF_MAX));
  const auto* bytes = static_cast<const char*>(units);
  size_t count = 0;
  for (char16_t unit = 0; count < limit; ++count) {
    std::memcpy(&unit, bytes + count * sizeof unit, sizeof unit);
    if (unit == 0) break;
  }
  return count;
}

void printQuoted(Line& line, const ForeignText& text, size_t count, size_t limit) {
  if (!text.utf16) return quote<char>(line, text.units, count, limit, text.masking);
  // An application may keep its text at an odd address, which UTF-16 units must not be read from.
  RamPtr<char16_t[]> aligned;
  const void* units = text.units;
  if (count != 0 && reinterpret_cast<uintptr_t>(units) % alignof(char16_t) != 0) {
    const MutedErrors muted;
    aligned = ramAllocArray<char16_t>(count);
    if (!aligned) {
      line << kOutOfMemory;
      return;
    }
    units = std::memcpy(aligned.get(), units, count * sizeof(char16_t));
  }
  quote<char16_t>(line, units, count, limit, text.masking);
}

}  // namespace zu
