/*
 * Rewrites a string within its own buffer by means of two marks: output ends at writePosition_,
 * and the rest begins at readOffset_. keep() and concat() put their units down through write(),
 * skip() only moves the reading mark, and concat() calls widenGap() when its text is longer than
 * the gap. The target's own length is not kept up to date until the destructor has closed the gap.
 */
#include "foundation/text/replace_string.h"

#include <algorithm>
#include <string>

#include "foundation/core/posting.h"
#include "foundation/text/stepping.h"

namespace zu {
namespace {

// The gap is widened by this much more than is needed, so that the rest seldom moves.
constexpr uint32_t kGapReserve = 512;

template <typename Unit>
bool endsMidCharacter(TextView<Unit> text, zuCPType kind) {
  CharacterWalk walk(text, kind);
  while (!walk.atEnd() && !isCutOff(walk.rest(), kind)) ++walk;
  return !walk.atEnd();
}

}  // namespace

template <typename Unit>
BasicReplaceString<Unit>::BasicReplaceString(StringOf<Unit>* target) : target_(target) {
  this->point(target->data(), target->length(), target->kind());
}

template <typename Unit>
BasicReplaceString<Unit>::~BasicReplaceString() {
  if (!target_) return;
  const bool hadGap = writePosition_ != readOffset_;
  // If four of ten units were skipped, this moves the other six to the front, and the length
  // becomes 6.
  keep(length_);
  target_->setLength(writePosition_);
  // A buffer that cannot be shrunk still holds the right text.
  if (hadGap && target_->ownsBuffer()) static_cast<void>(target_->resize(writePosition_ + 1));
}

template <typename Unit>
void BasicReplaceString<Unit>::skip(uint32_t count) {
  count = std::min(count, length_);
  data_ += count;
  length_ -= count;
  readOffset_ += count;
}

template <typename Unit>
void BasicReplaceString<Unit>::keep(uint32_t count) {
  count = std::min(count, length_);
  // Must come before skip(), which moves data_ on. The output cannot overtake the rest, as both
  // marks grow by the same count.
  write(data_, count);
  skip(count);
}

template <typename Unit>
void BasicReplaceString<Unit>::write(const Unit* text, uint32_t length) {
  if (!target_) return;
  std::char_traits<Unit>::move(target_->data() + writePosition_, text, length);
  writePosition_ += length;
}

// Moves the rest up, and keeps *text pointing at the same units if they lie in the target.
template <typename Unit>
ZuStatus BasicReplaceString<Unit>::widenGap(uint64_t size, const Unit** text) {
  if (!target_) return fail(Message::BorrowedBufferFull);
  // Growing may move the buffer, so a text that lies inside it is remembered by its offset.
  const bool held = target_->holds(*text);
  const auto offset = static_cast<uint32_t>(held ? *text - target_->data() : 0);
  target_->setLength(readOffset_ + length_);
  ZU_TRY(target_->makeRoom(target_->length() + size));

  Unit* buffer = target_->data();
  const auto shift = static_cast<uint32_t>(size);
  std::char_traits<Unit>::move(buffer + readOffset_ + shift, buffer + readOffset_, length_);
  // With readOffset_ 10 and a shift of 515, offset 12 becomes 527, while offset 3 lies in the
  // output and stays.
  if (held) *text = buffer + offset + (offset >= readOffset_ ? shift : 0);
  readOffset_ += shift;
  data_ = buffer + readOffset_;
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicReplaceString<Unit>::concat(const Unit* text, uint32_t length) {
  // A gap of 3 takes three units as it is; for four it is widened by 4 + 512.
  if (readOffset_ - writePosition_ < length) {
    ZU_TRY(widenGap(uint64_t{length} + kGapReserve, &text));
  }
  write(text, length);
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus BasicReplaceString<Unit>::addQuoted(const Unit* text, uint32_t length, Unit quote) {
  const SubStringOf<Unit> part = this->sameKind({text, length});
  if (endsMidCharacter(part.view(), part.kind())) {
    return fail(Message::ConversionFailed, SqlState::RightTruncation);
  }
  SecretStringOf<Unit> quoted;
  ZU_TRY(quoted.addQuoted(part, quote));
  return concat(quoted.data(), quoted.length());
}

template class BasicReplaceString<char>;
template class BasicReplaceString<char16_t>;

}  // namespace zu
