/*
 * Implements searching, comparing, hashing, trimming and splitting for a piece of text, once for
 * both kinds of unit. Walks over the text go from one character start to the next, so that a
 * trailing unit is not taken for a character. A search that fails gives the length of the text,
 * and a lookup in a list gives the count of the list. Results that need storage go into a string,
 * array or buffer that the caller supplies.
 */
#include "foundation/text/sub_string.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/containers/array_of.h"
#include "foundation/text/characters.h"
#include "foundation/text/primitives.h"
#include "foundation/text/scanned_character.h"
#include "foundation/text/stepping.h"
#include "foundation/text/string.h"
#include "foundation/text/twin_calls.h"

namespace zu {
namespace {

// A hash sums so many leading units, each shifted so much further than the one before.
template <typename Unit>
constexpr size_t kHashedUnits = sizeof(Unit) == 1 ? 5 : 6;
// With no shift for bytes the hash is a plain sum: "Ab1" gives 65 + 66 + 49 = 180. For UTF-16 "Ab"
// gives 65 + (66 << 3) = 593.
template <typename Unit>
constexpr int kHashShift = sizeof(Unit) == 1 ? 0 : 3;

template <typename Unit, typename Predicate>
uint16_t indexOf(const Unit* const* list, uint16_t count, Predicate matches) {
  return static_cast<uint16_t>(std::find_if(list, list + count, matches) - list);
}

}  // namespace

// The offset must be that of a character's first unit and less than the length, as the unit there
// is read at once.
template <typename Unit>
uint32_t BasicSubString<Unit>::next(uint32_t offset) const {
  if (isAscii(data_[offset])) return offset + 1;
  return offset + static_cast<uint32_t>(firstCharacter(view().substr(offset), kind_).size());
}

template <typename Unit>
SubStringOf<Unit> BasicSubString<Unit>::sameKind(View text) const {
  SubStringOf<Unit> other(text);
  other.kind_ = kind_;
  return other;
}

template <typename Unit>
int BasicSubString<Unit>::compare(const ZuObject* other) const {
  // The cast is unchecked: the other object must be a text with the same kind of unit.
  const auto* text = static_cast<const BasicSubString*>(other);
  return strCompareCi(data_, length_, text->data_, text->length_);
}

template <typename Unit>
uint32_t BasicSubString<Unit>::hash() const {
  // Zero-filled and one unit longer than what is copied, so that strUpper finds a terminator and
  // short texts add nothing for the missing units. Upper case gives texts that compare() calls
  // equal but for ASCII case the same hash.
  std::array<Unit, kHashedUnits<Unit> + 1> start{};
  view().copy(start.data(), kHashedUnits<Unit>);
  strUpper(start.data());
  uint32_t sum = 0;
  for (size_t i = 0; i < kHashedUnits<Unit>; ++i) {
    sum += uint32_t{codeOf(start[i])} << (kHashShift<Unit> * i);
  }
  return sum;
}

template <typename Unit>
uint32_t BasicSubString<Unit>::findChar(char16_t wanted, uint32_t from) const {
  while (from < length_ && codeOf(data_[from]) != wanted) from = next(from);
  // A start beyond the end also gives the length.
  return std::min(from, length_);
}

template <typename Unit>
uint32_t BasicSubString<Unit>::findSubString(View wanted, uint32_t from) const {
  // Needed before substr, which throws for an offset beyond the end.
  if (from >= length_) return length_;
  const Unit* match = twin::find(view().substr(from), wanted, kind_);
  // Measured from the start of the whole text, not from `from`.
  return match ? static_cast<uint32_t>(match - data_) : length_;
}

template <typename Unit>
uint16_t BasicSubString<Unit>::countChar(char16_t wanted) const {
  uint16_t count = 0;
  // Unlike findChar, this stops at an embedded zero. The count stays at 65535 once it gets there.
  for (uint32_t offset = 0; offset < length_ && data_[offset] != 0; offset = next(offset)) {
    if (codeOf(data_[offset]) == wanted && count < UINT16_MAX) ++count;
  }
  return count;
}

template <typename Unit>
uint16_t BasicSubString<Unit>::indexInSet(const Unit* const* list, uint16_t count) const {
  return indexOf(list, count, [this](const Unit* entry) { return viewOf(entry) == view(); });
}

template <typename Unit>
uint16_t BasicSubString<Unit>::indexInSetCi(const Unit* const* list, uint16_t count) const {
  return indexOf(list, count, [this](const Unit* entry) {
    return strEqualCi(data_, length_, entry, viewOf(entry).size());
  });
}

template <typename Unit>
void BasicSubString<Unit>::rightBlankTrim() {
  // std::isspace is defined only for values of an unsigned char and EOF, so larger units must not
  // reach it.
  const auto isBlank = [](uint32_t unit) { return unit <= UINT8_MAX && std::isspace(unit); };
  while (length_ > 0 && isBlank(codeOf(data_[length_ - 1]))) --length_;
}

template <typename Unit>
bool BasicSubString<Unit>::isEnclosedInBraces() const {
  return view().starts_with('{') && view().ends_with('}');
}

template <typename Unit>
bool BasicSubString<Unit>::hasSpecialChars() const {
  return view().starts_with('{') || findChar(';') < length_;
}

// Steps as the scanner does, so that a malformed character hides no `close` that it has seen.
template <typename Unit>
ZuStatus BasicSubString<Unit>::copySpecialStr(StringOf<Unit>* out, Unit close) const {
  ZU_TRY(out->makeRoom(uint64_t{out->length()} + length_));
  Unit* end = out->data();
  for (uint32_t offset = 1; offset < length_;) {
    // Drops a `close` and copies the character after it untested, so a doubled one comes out
    // single: with '}' as `close`, "{a}}b}" gives "a}b". A `close` at the very end has nothing
    // after it and ends the loop.
    if (data_[offset] == close && ++offset == length_) break;
    const View character = ScannedCharacter<Unit>(view().substr(offset), kind_).units();
    end = std::copy(character.begin(), character.end(), end);
    offset += static_cast<uint32_t>(character.size());
  }
  out->setLength(static_cast<uint32_t>(end - out->data()));
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicSubString<Unit>::removeEnclosingBracesStr(StringOf<Unit>* out) const {
  out->clear();
  return isEnclosedInBraces() ? out->concat(data_ + 1, length_ - 2) : ZuStatus::Success;
}

template <typename Unit>
Unit* BasicSubString<Unit>::getCopyUnquoted(Unit* destination) const {
  strCopyUnquoted(destination, data_, length_);
  return destination;
}

template <typename Unit>
Unit* BasicSubString<Unit>::getCopyQuoted(Unit* destination, char16_t) const {
  twin::copyQuoted(destination, view(), kind_, Unit{'\''});
  return destination;
}

template <typename Unit>
ZuStatus BasicSubString<Unit>::getLines(ZuArray* lines) const {
  // The last line needs no line break: its end is then the length, which stops the loop. "a\n\nb"
  // gives "a" and "b".
  for (uint32_t start = 0, end = 0; end < length_; start = end + 1) {
    end = findChar('\n', start);
    if (end == start) continue;
    // Carries the kind along, so that the copy is read in the same encoding as this text.
    const SubStringOf<Unit> line = sameKind(view().substr(start, end - start));
    ZU_TRY(addOwned(*lines, twin::newCopy<StringOf<Unit>>(line)));
  }
  return ZuStatus::Success;
}

// The member templates are defined in this source file, so other sources can link only to the two
// instances made here.
template class BasicSubString<char>;
template class BasicSubString<char16_t>;

}  // namespace zu
