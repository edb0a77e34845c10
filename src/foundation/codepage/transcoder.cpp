#include "foundation/codepage/transcoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/codepage/icu_converter.h"
#include "foundation/codepage/shift_state.h"
#include "foundation/codepage/substitution.h"
#include "foundation/core/byte_order.h"
#include "foundation/core/memory.h"

namespace zu {
namespace {

constexpr UErrorCode kFull = U_BUFFER_OVERFLOW_ERROR;

// The UTF-16 between the two converters. It is wiped, because any text may be a secret.
class Pivot {
 public:
  ~Pivot() { memWipe(units_.data(), bytesIn<char16_t>(highWater_)); }

  // Takes the next part off the source. kFull means that there is more.
  UErrorCode fill(UConverter* from, std::string_view& source, bool flush) {
    const UErrorCode code = from ? decode(from, source, flush) : copy(source);
    highWater_ = std::max(highWater_, length_);
    return code;
  }

  std::u16string_view units() const { return {units_.data(), length_}; }

 private:
  static constexpr size_t kUnits = 2000;

  UErrorCode decode(UConverter* from, std::string_view& source, bool flush) {
    UErrorCode code = U_ZERO_ERROR;
    char16_t* end = units_.data();
    const char* next = source.data();
    ucnv_toUnicode(from, &end, end + kUnits, &next, next + source.size(), nullptr, flush, &code);
    length_ = end - units_.data();
    source.remove_prefix(next - source.data());
    return code;
  }

  UErrorCode copy(std::string_view& source) {
    const size_t size = std::min(source.size(), sizeof units_);
    std::memcpy(units_.data(), source.data(), size);
    length_ = size / sizeof(char16_t);
    source.remove_prefix(size);
    return source.empty() ? U_ZERO_ERROR : kFull;
  }

  std::array<char16_t, kUnits> units_;
  size_t length_ = 0;
  size_t highWater_ = 0;
};

// Hands the source on as UTF-16, part by part. Only the very last is flushed, so that a surrogate
// pair or a shift state survives the end of the others.
template <typename Sink>
UErrorCode pump(UConverter* from, std::string_view source, bool flush, Sink sink) {
  for (Pivot pivot;;) {
    const UErrorCode decoded = pivot.fill(from, source, flush);
    const UErrorCode encoded = sink(pivot.units(), flush && decoded != kFull);
    if (U_FAILURE(encoded)) return encoded;
    if (decoded != kFull) return decoded;
  }
}

// Both the units and the room shrink by what was used.
UErrorCode encode(UConverter* to, std::u16string_view& units, std::span<char>& room, bool flush) {
  UErrorCode code = U_ZERO_ERROR;
  const char16_t* next = units.data();
  char* end = room.data();
  if (to) {
    ucnv_fromUnicode(to, &end, end + room.size(), &next, next + units.size(), nullptr, flush,
                     &code);
  } else {
    const size_t count = std::min(units.size(), room.size() / sizeof(char16_t));
    end = std::copy_n(reinterpret_cast<const char*>(next), bytesIn<char16_t>(count), end);
    next += count;
    if (count < units.size()) code = kFull;
  }
  units.remove_prefix(next - units.data());
  room = room.subspan(end - room.data());
  return code;
}

// Goes as far as ICU does, which may be into the middle of a character.
Transcoded convert(Route route, std::string_view source, std::span<char> target, bool flush) {
  std::span<char> room = target;
  const UErrorCode code =
      pump(route.from, source, flush, [&](std::u16string_view units, bool isLast) {
        return encode(route.to, units, room, isLast);
      });
  return {code, target.size() - room.size(), source.size()};
}

// A substitution is marked only where the character is in the output, so what a pass beyond the
// cut marks is taken back. Either converter can substitute.
class SubstitutionMark {
 public:
  explicit SubstitutionMark(Route route)
      : flags_{substitutionMarkOf(route.from), substitutionMarkOf(route.to)} {
    keep();
  }

  void keep() {
    for (size_t i = 0; i < flags_.size(); ++i) kept_[i] = flags_[i] && *flags_[i];
  }

  void restore() const {
    for (size_t i = 0; i < flags_.size(); ++i) {
      if (flags_[i]) *flags_[i] = kept_[i];
    }
  }

 private:
  std::array<bool*, 2> flags_;
  std::array<bool, 2> kept_{};
};

// What a converter has taken in, but not yet put out.
size_t pending(decltype(ucnv_toUCountPending) count, const UConverter* converter) {
  UErrorCode code = U_ZERO_ERROR;
  return converter ? count(converter, &code) : 0;
}

// So much source that its output is well within the room, but at least one unit.
size_t safeStep(Route route, size_t room) {
  constexpr size_t kUnitsPerByte = 4;  // twice what any converter needs
  const size_t bytesPerUnit = route.to ? maxCharSize(route.to) : sizeof(char16_t);
  const size_t units = std::max<size_t>(room / (kUnitsPerByte * bytesPerUnit), 1);
  return route.from ? units : bytesIn<char16_t>(units);
}

// Feeds the source in steps: ever smaller ones towards a full target, single units towards an
// error, which may be anywhere. The observer is told the totals after each step that succeeds.
template <typename Observer>
Transcoded convertInSteps(Route route, std::string_view source, std::span<char> target,
                          UErrorCode stop, bool flush, Observer observe) {
  Transcoded done;
  do {
    const std::span<char> room = target.subspan(done.written);
    const auto part =
        source.substr(done.consumed, safeStep(route, stop == kFull ? room.size() : 0));
    done.consumed += part.size();
    const Transcoded step = convert(route, part, room, flush && done.consumed == source.size());
    done.written += step.written;
    done.code = step.code;
    if (U_FAILURE(done.code)) break;
    observe(done);
  } while (done.consumed < source.size());
  return done;
}

// The last character boundary before the conversion stops.
Transcoded findCut(Route route, std::string_view source, std::span<char> target, UErrorCode stop,
                   SubstitutionMark& mark) {
  Transcoded cut;
  const auto noteBoundary = [&](const Transcoded& done) {
    if (pending(ucnv_fromUCountPending, route.to) > 0) return;
    cut.written = done.written;
    cut.consumed =
        done.consumed - std::min(done.consumed, pending(ucnv_toUCountPending, route.from));
    mark.keep();
  };
  mark.restore();
  cut.code = convertInSteps(route, source, target, stop, true, noteBoundary).code;
  mark.restore();
  return cut;
}

IcuConverter cloneOf(const UConverter* converter, UErrorCode& code) {
  return IcuConverter(converter ? ucnv_clone(converter, &code) : nullptr);
}

// Finding the cut goes past it, and a shift state cannot be wound back. So clones go ahead, and the
// converters themselves follow only as far as the cut. They take the same steps, because the size
// of the output can depend on how far an encoder sees ahead.
Transcoded cutKeepingState(Route route, std::string_view source, std::span<char> target,
                           UErrorCode stop, SubstitutionMark& mark) {
  UErrorCode code = U_ZERO_ERROR;
  const IcuConverter from = cloneOf(route.from, code);
  const IcuConverter to = cloneOf(route.to, code);
  Transcoded cut = U_SUCCESS(code) ? findCut({from.get(), to.get()}, source, target, stop, mark)
                                   : Transcoded{code};
  const bool isComplete = U_SUCCESS(cut.code);
  const std::string_view head = source.substr(0, cut.consumed);
  cut.written =
      convertInSteps(route, head, target, stop, isComplete, [](const Transcoded&) {}).written;
  if (!isComplete) {
    suspendShiftState(route.from, source.substr(cut.consumed));
    suspendShiftState(route.to, source.substr(cut.consumed));
  }
  return cut;
}

Transcoded transcodeWithIcu(Route route, std::string_view source, std::span<char> target) {
  const bool fromResumes = resumeShiftState(route.from, source);
  const bool toResumes = resumeShiftState(route.to, source);
  SubstitutionMark mark(route);
  if (fromResumes || toResumes) return cutKeepingState(route, source, target, kFull, mark);

  const Transcoded whole = convert(route, source, target, true);
  if (U_SUCCESS(whole.code)) return whole;

  resetConverters(route);
  if ((route.from && hasShiftState(route.from)) || (route.to && hasShiftState(route.to))) {
    return cutKeepingState(route, source, target, whole.code, mark);
  }
  const Transcoded cut = findCut(route, source, target, whole.code, mark);
  resetConverters(route);
  return cut;
}

size_t leadingAscii(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080'8080'8080'8080;
  size_t count = 0;
  while (text.size() - count >= sizeof kHighBits &&
         (loadNative<uint64_t>(&text[count]) & kHighBits) == 0) {
    count += sizeof kHighBits;
  }
  while (count < text.size() && U8_IS_SINGLE(text[count])) ++count;
  return count;
}

bool keepsAscii(Route route) {
  return route.from && route.to && passesAsciiUnchanged(route.from) &&
         passesAsciiUnchanged(route.to);
}

}  // namespace

Transcoded transcode(Route route, std::string_view source, std::span<char> target) {
  if (!keepsAscii(route)) return transcodeWithIcu(route, source, target);

  const size_t ascii = leadingAscii(source.substr(0, target.size()));
  std::memmove(target.data(), source.data(), ascii);
  if (ascii == source.size()) return {U_ZERO_ERROR, ascii, ascii};
  const Transcoded rest = transcodeWithIcu(route, source.substr(ascii), target.subspan(ascii));
  return {rest.code, ascii + rest.written, ascii + rest.consumed};
}

UErrorCode measureOutput(Route route, std::string_view source, uint64_t& size) {
  constexpr size_t kScratchSize = 1024;
  std::array<char, kScratchSize> scratch;
  size = 0;
  const SubstitutionMark mark(route);
  resetConverters(route);
  const UErrorCode code =
      pump(route.from, source, true, [&](std::u16string_view units, bool isLast) {
        for (;;) {
          std::span<char> room = scratch;
          const UErrorCode encoded = encode(route.to, units, room, isLast);
          size += scratch.size() - room.size();
          if (encoded != kFull) return encoded;
        }
      });
  resetConverters(route);
  mark.restore();
  memWipe(scratch.data(), scratch.size());
  return code;
}

void resetConverters(Route route) {
  if (route.from) ucnv_resetToUnicode(route.from);
  if (route.to) ucnv_resetFromUnicode(route.to);
}

}  // namespace zu
