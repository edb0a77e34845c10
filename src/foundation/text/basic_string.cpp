/*
 * Keeps a text in a block that it owns and can grow, or in a borrowed buffer, for both char and
 * char16_t. Edits that may need room first secure an argument that lies in the buffer, then make
 * room, and change the text last, so a failure comes before the first change. Growth runs from
 * makeRoom through the virtual resize to reallocate; since it can move the block, pointers into
 * the text are taken afterwards. capacity_ is what the text may use, blockSize_ what the block
 * holds. Some edits end in finish, which sets length and terminator, while appending just raises
 * length_.
 */
#include "foundation/text/basic_string.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "foundation/core/posting.h"
#include "foundation/text/line_edits.h"
#include "foundation/text/numbers.h"
#include "foundation/text/quoting.h"
#include "foundation/text/string.h"
#include "foundation/text/twin_calls.h"

namespace zu {
namespace {

// The longest number that the two public overloads pass on, -2147483648, takes 11 units.
constexpr uint32_t kRoomForNumber = 15;

// Counts plain units and serves to size the room: a"b gives 3 + 1 + 2 = 6, for "a""b". The sum has
// 64 bits, so that makeRoom sees an excessive length before it is cut to 32.
template <typename Unit>
uint64_t quotedLength(std::basic_string_view<Unit> text, Unit quote) {
  return uint64_t{text.size()} + std::count(text.begin(), text.end(), quote) + 2;
}

}  // namespace

template <typename Unit>
void BasicString<Unit>::initializeWithBuffer(Unit* buffer, uint32_t capacity, uint32_t length) {
  initializeTakeBuffer(buffer, capacity, length);
  // Has to come last, because taking the buffer releases the old one by the old flag and then sets
  // the flag to true.
  owns_ = false;
}

template <typename Unit>
void BasicString<Unit>::initializeTakeBuffer(Unit* buffer, uint32_t capacity, uint32_t length) {
  // A caller may hand back the string's own buffer with a new length; releasing it first would
  // leave data_ dangling.
  if (buffer != data_) unInitialize();
  this->point(buffer, length, Base::kDefaultKind);
  capacity_ = blockSize_ = capacity;
  owns_ = true;
}

template <typename Unit>
ZuStatus BasicString<Unit>::initializeEmpty(uint64_t room, zuCPType kind) {
  unInitialize();
  kind_ = kind;
  return makeRoom(room);
}

template <typename Unit>
ZuStatus BasicString<Unit>::initializeCopy(View text, zuCPType kind) {
  // The old buffer lives on in this local until the text is copied, and is released on return,
  // also when the allocation fails.
  const BasicString previous = std::move(*this);  // the text may lie in it
  ZU_TRY(initializeEmpty(text.size(), kind));
  finish(text.copy(data(), text.size()));
  this->initialLength_ = length_;
  return ZuStatus::Success;
}

template <typename Unit>
void BasicString<Unit>::unInitialize() {
  // Needs the old pointer and block size, so it runs before they are reset. A borrowed buffer is
  // neither wiped nor freed.
  if (owns_) releaseBlock();
  this->point(nullptr, 0, kind_);
  capacity_ = blockSize_ = 0;
  owns_ = true;
}

template <typename Unit>
void BasicString<Unit>::releaseBlock() {
  if (secrecy_ == Secrecy::Secret) memWipe(data(), bytesIn<Unit>(blockSize_));
  ramFreeC(data());
}

template <typename Unit>
void BasicString<Unit>::take(BasicString& other) {
  // Afterwards this string has no capacity and owns_ is true, so the swaps below leave the other
  // one empty and ready for use.
  unInitialize();
  Base::operator=(other);
  other.point(nullptr, 0, kind_);
  std::swap(capacity_, other.capacity_);
  std::swap(blockSize_, other.blockSize_);
  std::swap(owns_, other.owns_);
  // Secrecy is raised but not lowered here: a secret string that takes a plain text still wipes
  // its buffers.
  if (other.secrecy_ == Secrecy::Secret) secrecy_ = Secrecy::Secret;
}

template <typename Unit>
const Unit* BasicString<Unit>::terminated() {
  static constexpr Unit kEmpty = 0;
  // Without a buffer there is no place for a terminator, so a shared empty text is given instead.
  if (capacity_ == 0) return &kEmpty;
  finish(length_);
  return data_;
}

template <typename Unit>
void BasicString<Unit>::setLength(uint32_t length) {
  // The case of capacity 0 is separate because capacity_ - 1 would wrap around to the largest
  // value.
  length_ = capacity_ == 0 ? 0 : std::min(length, capacity_ - 1);
}

template <typename Unit>
void BasicString<Unit>::finish(size_t length) {
  length_ = static_cast<uint32_t>(length);
  if (length_ < capacity_) data()[length_] = 0;
}

template <typename Unit>
ZuStatus BasicString<Unit>::resize(uint32_t capacity) {
  // A borrowed buffer refuses every call, even one that asks for less.
  if (!owns_) return fail(Message::BorrowedBufferFull);
  if (capacity > blockSize_) {
    // Growing by half keeps repeated appends cheap. With a full block of 100 units, a request for
    // 101 allocates 150 and sets the capacity to 101; requests up to 150 then just move the
    // capacity, without touching memory.
    const uint64_t withReserve = std::min<uint64_t>(uint64_t{blockSize_} * 3 / 2, UINT32_MAX);
    ZU_TRY(reallocate(std::max(capacity, static_cast<uint32_t>(withReserve))));
  } else if (capacity < capacity_ || !data_) {
    ZU_TRY(reallocate(capacity));
  }
  // Reached only once the block is large enough, so a failed allocation leaves capacity and text
  // alone.
  capacity_ = capacity;
  setLength(length_);
  return ZuStatus::Success;
}

// A secret is moved by hand, because the system's reallocation would leave a copy behind.
template <typename Unit>
ZuStatus BasicString<Unit>::reallocate(uint32_t size) {
  // With a null pointer ramResize makes a new block and leaves the old one in place, to be copied
  // from and then wiped. blockSize_ must still have the old size when releaseBlock runs.
  void* block = secrecy_ == Secrecy::Secret ? nullptr : data();
  ZU_TRY(ramResize(&block, bytesIn<Unit>(size)));
  if (secrecy_ == Secrecy::Secret) {
    std::copy_n(data_, std::min(capacity_, size), static_cast<Unit*>(block));
    releaseBlock();
  }
  data_ = static_cast<Unit*>(block);
  blockSize_ = size;
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::makeRoom(uint64_t length) {
  // Strictly less, because the terminator needs a unit too: a length of 10 takes a capacity of 11.
  // A string without a buffer thus gets one even for length 0.
  if (length < capacity_) return ZuStatus::Success;
  if (length >= UINT32_MAX) return failOutOfMemory();
  return resize(static_cast<uint32_t>(length + 1));
}

template <typename Unit>
bool BasicString<Unit>::holds(const Unit* position) const {
  // std::less orders pointers into unrelated buffers as well, where the plain operators promise
  // nothing. The range covers the whole capacity, not just the text.
  return !std::less()(position, data_) && std::less()(position, data_ + capacity_);
}

// A text that lies in this string would move or change under an edit: point it at a copy.
template <typename Unit>
ZuStatus BasicString<Unit>::copyIfHeld(View* text, BasicString* copy) const {
  if (text->empty() || !holds(text->data())) return ZuStatus::Success;
  // The copy holds the same secret, so it has to be wiped too. It must outlive the use of the
  // view, which points into it from here on.
  copy->secrecy_ = secrecy_;
  ZU_TRY(copy->initialize(*text));
  *text = copy->view();
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::concat(Unit unit) {
  ZU_TRY(makeRoom(uint64_t{length_} + 1));
  data()[length_++] = unit;
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::concat(View text) {
  // Appending leaves the existing units as they are, so a text from this string needs no copy. Its
  // offset is enough to find it again after the block has moved.
  const bool held = holds(text.data());
  const ptrdiff_t offset = held ? text.data() - data_ : 0;
  ZU_TRY(makeRoom(uint64_t{length_} + text.size()));
  std::char_traits<Unit>::move(data() + length_, held ? data_ + offset : text.data(), text.size());
  length_ += static_cast<uint32_t>(text.size());
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::concatNumber(int64_t number) {
  ZU_TRY(makeRoom(uint64_t{length_} + kRoomForNumber));
  length_ += convert(data() + length_, size_t{kRoomForNumber}, number);
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::replace(uint32_t offset, uint32_t count, View replacement) {
  // Positions beyond the text are clamped: with length 5, offset 3 and count 10 become 3 and 2.
  offset = std::min(offset, length_);
  count = std::min(count, length_ - offset);
  const uint64_t newLength = uint64_t{length_} - count + replacement.size();
  BasicString copy;
  ZU_TRY(copyIfHeld(&replacement, &copy));
  if (newLength > length_) ZU_TRY(makeRoom(newLength));
  Unit* place = data() + offset;
  // The tail moves before the replacement is written, which could otherwise overwrite it. For
  // "abcde", replacing 2 units at 1 by "XYZ" moves "de" from 3 to 4 and gives "aXYZde".
  std::char_traits<Unit>::move(place + replacement.size(), place + count, length_ - offset - count);
  replacement.copy(place, replacement.size());
  finish(static_cast<size_t>(newLength));
  return ZuStatus::Success;
}

// The room is made first, so that either every occurrence is replaced or none.
template <typename Unit>
ZuStatus BasicString<Unit>::replaceAll(View wanted, View replacement) {
  BasicString wantedCopy;
  BasicString replacementCopy;
  ZU_TRY(copyIfHeld(&wanted, &wantedCopy));
  ZU_TRY(copyIfHeld(&replacement, &replacementCopy));
  const auto oldSize = static_cast<uint32_t>(wanted.size());
  const auto newSize = static_cast<uint32_t>(replacement.size());
  const auto findFrom = [&](uint32_t from) { return this->findSubString(wanted, from); };

  uint64_t newLength = length_;
  // Measures the result on the unchanged text. With "aXbX" and "YYY" for "X" the length goes from
  // 4 to 6 to 8.
  for (uint32_t at = findFrom(0); at < length_; at = findFrom(at + oldSize)) {
    newLength = newLength - oldSize + newSize;
  }
  if (newLength > length_) ZU_TRY(makeRoom(newLength));
  // Steps over what was put in, so a replacement that contains the wanted text is not replaced
  // again. The calls to replace find enough room, since no length on the way exceeds both the old
  // and the final one.
  for (uint32_t at = findFrom(0); at < length_; at = findFrom(at + newSize)) {
    ZU_TRY(replace(at, oldSize, replacement));
  }
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::replaceSubString(const Unit* wanted, const Unit* replacement) {
  return replaceAll(Base::viewOf(wanted), Base::viewOf(replacement));
}

template <typename Unit>
ZuStatus BasicString<Unit>::replaceSubString(const Unit* wanted, uint32_t wantedLength,
                                             const Unit* replacement, uint32_t replacementLength) {
  return replaceAll({wanted, wantedLength}, replacementOf(replacement, replacementLength));
}

template <typename Unit>
ZuStatus BasicString<Unit>::replaceSubString(const Base* part, const Unit* replacement,
                                             uint16_t replacementLength) {
  // The distance of the pointers is the offset, so the part must point into the present buffer.
  return replace(static_cast<uint32_t>(part->data() - data_), part->length(),
                 replacementOf(replacement, replacementLength));
}

template <typename Unit>
ZuStatus BasicString<Unit>::writeQuoted(uint32_t offset, View text, zuCPType kind, Unit quote) {
  BasicString copy;
  ZU_TRY(copyIfHeld(&text, &copy));
  ZU_TRY(makeRoom(offset + quotedLength(text, quote)));
  finish(twin::copyQuoted(data() + offset, text, kind, quote) - data_);
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::addQuotes(char16_t quote) {
  return writeQuoted(0, this->view(), kind_, static_cast<Unit>(quote));
}

template <typename Unit>
ZuStatus BasicString<Unit>::addQuoted(const Base& part, char16_t quote) {
  return writeQuoted(length_, part.view(), part.kind(), static_cast<Unit>(quote));
}

template <typename Unit>
void BasicString<Unit>::removeQuotes() {
  if (length_ >= 2) finish(strCopyUnquoted(data(), data_, length_) - data_);
}

template <typename Unit>
ZuStatus BasicString<Unit>::forceEol(int count) {
  // If nothing but line breaks is there, npos + 1 wraps to 0 and the whole text counts. For "ab\n"
  // and a count of 3, one is present and two are added.
  const size_t present = length_ - (this->view().find_last_not_of('\n') + 1);
  if (std::cmp_less_equal(count, present)) return ZuStatus::Success;
  const auto missing = static_cast<uint32_t>(count - present);
  ZU_TRY(makeRoom(uint64_t{length_} + missing));
  std::fill_n(data() + length_, missing, '\n');
  length_ += missing;
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::insertLineBreaks(uint32_t width, Unit quote1, Unit quote2,
                                             Unit quote3) {
  if (length_ > width) {
    // Blanks are exchanged for line breaks one for one, so the length stays and finish just
    // terminates.
    wrapLines<Unit>({data(), length_}, width, {quote1, quote2, quote3});
    finish(length_);
  }
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::removeRuns(std::string_view targets, std::array<Unit, 3> quotes) {
  finish(collapseRuns<Unit>({data(), length_}, targets, quotes));
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicString<Unit>::getLines(ZuArray* lines) {
  finish(length_);
  return Base::getLines(lines);
}

// The member definitions are visible in this file alone; another unit type needs a line here and
// an extern declaration in the header.
template class BasicString<char>;
template class BasicString<char16_t>;

}  // namespace zu
