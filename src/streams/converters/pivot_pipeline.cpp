#include "streams/converters/pivot_pipeline.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/codepage/conversion_result.h"
#include "foundation/codepage/utf_recoder.h"
#include "foundation/core/byte_order.h"
#include "streams/byte_spans.h"

namespace zu {
namespace {

constexpr size_t kUnitSize = sizeof(char16_t);
constexpr size_t kPivotUnits = 8192;
constexpr char16_t kReplacementCharacter = u'\uFFFD';

// No code page makes more than two units of a byte, so nothing stays behind in the decoder.
constexpr size_t kDecodingStep = (kPivotUnits - HeldBytes::kCapacity) / 2;

// ICU refuses areas of 2 GB.
constexpr size_t kLargestArea = size_t{1} << 30;

std::endian orderOf(CodePage utf16) {
  return utf16 == CodePage::Utf16LE ? std::endian::little : std::endian::big;
}

bool isAlignedForUnits(const void* place) {
  return reinterpret_cast<uintptr_t>(place) % alignof(char16_t) == 0;
}

std::span<const uint8_t> takeFirst(std::span<const uint8_t>& bytes, size_t count) {
  return std::exchange(bytes, bytes.subspan(count)).first(count);
}

ZuStatus equip(ConverterLease& lease, bool isNeeded, CodePage codePage, ZuICUHandleCache* cache) {
  if (isNeeded) return lease.acquire(codePage, cache);
  lease.release();
  return ZuStatus::Success;
}

}  // namespace

size_t incompleteUtf16(std::span<const uint8_t> text, std::endian order) {
  const size_t odd = text.size() % kUnitSize;
  if (text.size() < kUnitSize) return odd;
  const auto last = load<char16_t>(&text[text.size() - odd - kUnitSize], order);
  return U16_IS_LEAD(last) ? odd + kUnitSize : odd;
}

ZuStatus PivotPipeline::open(CodePage from, CodePage to, Shortcuts shortcuts,
                             ZuICUHandleCache* cache) {
  error_ = U_INVALID_STATE_ERROR;
  from_ = from;
  to_ = to;
  piece_ = decoded_ = {};
  cutUtf16_.clear();
  encoded_.clear();
  input_ = Input::Open;
  mode_ = cache ? cache->substitutionMode : ownMode_;
  substituted_ = false;

  const bool takesShortcuts = shortcuts == Shortcuts::Taken;
  isVerbatim_ = takesShortcuts && from == to;
  ZU_TRY(equip(decoder_, !isVerbatim_ && !(takesShortcuts && isUtf16(from)), from, cache));
  ZU_TRY(equip(encoder_, !isVerbatim_ && !(takesShortcuts && isUtf16(to)), to, cache));
  if (!isVerbatim_ && !pivot_) {
    pivot_ = ramAllocArray<char16_t>(kPivotUnits);
    if (!pivot_) return ZuStatus::Failure;
  }
  error_ = U_ZERO_ERROR;
  return ZuStatus::Success;
}

void PivotPipeline::close() {
  decoder_.release();
  encoder_.release();
  abandon();
}

void PivotPipeline::dropInput() {
  piece_ = {};
  if (decodedIsBorrowed_) decoded_ = {};
  input_ = Input::Open;
}

void PivotPipeline::abandon() {
  if (U_SUCCESS(error_)) error_ = U_INVALID_STATE_ERROR;
}

// An illegal character that stopped the conversion was not substituted, so it is no mere warning.
ZuStatus PivotPipeline::check() const {
  return checkICUreturn(error_ == U_ILLEGAL_CHAR_FOUND ? U_INVALID_CHAR_FOUND : error_);
}

void PivotPipeline::reportSubstitutions() {
  const bool decoded = decoder_.takeSubstituted();
  const bool encoded = encoder_.takeSubstituted();
  if (std::exchange(substituted_, false) || decoded || encoded) {
    static_cast<void>(checkXOreturn(ZuConvertReturn::Substituted));
  }
}

CharacterSizes PivotPipeline::sizesOf(CodePage codePage, const ConverterLease& converter) {
  return isUtf16(codePage) ? kUtf16CharacterSizes : converter.sizes();
}

PivotPipeline::Backlog PivotPipeline::backlog() {
  // The encoder does not tell how many bytes it has kept of a character that did not fit.
  if (encoder_ && encoded_.empty()) {
    std::array<uint8_t, HeldBytes::kCapacity> kept;
    std::span<uint8_t> room = kept;
    std::span<const uint8_t> noUnits;
    if (input_ != Input::Encoded) encode(noUnits, room, false);
    encoded_.assign({kept.data(), room.data()});
  }
  return {piece_.size() + cutUtf16_.size() + decoder_.pendingBytes(),
          decoded_.size() / kUnitSize + encoder_.pendingUnits(), encoded_.size()};
}

Progress PivotPipeline::convert(std::span<uint8_t>& room) {
  while (U_SUCCESS(error_)) {
    const bool isDrained = drain(room);
    if (U_FAILURE(error_)) break;
    if (!isDrained) return Progress::Full;
    if (input_ == Input::Encoded) return Progress::Finished;
    if (input_ == Input::Open && piece_.empty()) return Progress::Hungry;
    refill();
  }
  static_cast<void>(check());
  return Progress::Failed;
}

void PivotPipeline::refill() {
  if (piece_.empty()) {
    input_ = Input::Decoded;
    if (decoder_) decode(true);
    if (!cutUtf16_.empty()) substituteCutUtf16();
  } else if (decoder_) {
    decode(false);
  } else if (isVerbatim_) {
    decoded_ = std::exchange(piece_, {});
    decodedIsBorrowed_ = true;
  } else {
    takeUtf16();
  }
}

void PivotPipeline::decode(bool flush) {
  const auto* start = reinterpret_cast<const char*>(piece_.data());
  const char* next = start;
  char16_t* end = pivot_.get();
  UErrorCode code = U_ZERO_ERROR;
  ucnv_toUnicode(decoder_.get(), &end, end + kPivotUnits, &next,
                 start + std::min(piece_.size(), kDecodingStep), nullptr, flush, &code);
  note(code);
  piece_ = piece_.subspan(next - start);
  usePivot(bytesIn<char16_t>(end - pivot_.get()), std::endian::native);
}

// Only whole characters go on. They are used where they lie, if they can be.
void PivotPipeline::takeUtf16() {
  const std::endian order = orderOf(from_);
  if (order == pivotOrder() && cutUtf16_.empty() && isAlignedForUnits(piece_.data())) {
    const auto part = upTo(piece_, kLargestArea);
    decoded_ = takeFirst(piece_, part.size() - incompleteUtf16(part, order));
    decodedIsBorrowed_ = true;
    if (!decoded_.empty()) return;
  }
  std::span<uint8_t> room = pivotBytes();
  cutUtf16_.moveTo(room);
  pour(piece_, room);
  const std::span<const uint8_t> text(pivotBytes().data(), room.data());
  cutUtf16_.assign(text.last(incompleteUtf16(text, order)));
  const size_t whole = text.size() - cutUtf16_.size();
  if (!encoder_) replaceLoneSurrogates(whole, order);
  usePivot(whole, order);
}

// Into UTF-16 no encoder sees the units, so this does what one would: a surrogate without its
// partner becomes U+FFFD. The units are whole characters, and in the given order.
void PivotPipeline::replaceLoneSurrogates(size_t size, std::endian order) {
  char16_t* units = pivot_.get();
  const size_t count = size / kUnitSize;
  for (size_t i = 0; i < count; ++i) {
    const char16_t unit = load<char16_t>(&units[i], order);
    if (!U16_IS_SURROGATE(unit)) continue;
    if (U16_IS_LEAD(unit) && i + 1 < count && U16_IS_TRAIL(load<char16_t>(&units[i + 1], order))) {
      ++i;
    } else if (substitute()) {
      store(&units[i], kReplacementCharacter, order);
    } else {
      return;
    }
  }
}

void PivotPipeline::substituteCutUtf16() {
  cutUtf16_.clear();
  if (!substitute()) return;
  pivot_[0] = kReplacementCharacter;
  usePivot(kUnitSize, std::endian::native);
}

// A character that is replaced here follows the mode as one that a converter substitutes: it stops
// a strict value, and calls for a warning in the mode that asks for one.
bool PivotPipeline::substitute() {
  if (mode_ == ReportCodePageErrors::Error) {
    error_ = U_ILLEGAL_CHAR_FOUND;
    return false;
  }
  substituted_ = substituted_ || mode_ != ReportCodePageErrors::Never;
  return true;
}

// Passes on so many bytes of the pivot, which are in the given order.
void PivotPipeline::usePivot(size_t size, std::endian order) {
  if (order != pivotOrder()) swapUtf16(pivot_.get(), size);
  decoded_ = pivotBytes().first(size);
  decodedIsBorrowed_ = false;
}

std::span<uint8_t> PivotPipeline::pivotBytes() const {
  return {reinterpret_cast<uint8_t*>(pivot_.get()), bytesIn<char16_t>(kPivotUnits)};
}

std::endian PivotPipeline::pivotOrder() const {
  return encoder_ ? std::endian::native : orderOf(to_);
}

bool PivotPipeline::drain(std::span<uint8_t>& room) {
  if (input_ == Input::Encoded) return true;
  const bool flush = input_ == Input::Decoded;
  encoded_.moveTo(room);
  if (!encoded_.empty()) return false;
  if (encoder_) {
    if (!encode(decoded_, room, flush)) return false;
  } else {
    pour(decoded_, room);
    if (!decoded_.empty()) return false;
  }
  if (flush) input_ = Input::Encoded;
  return true;
}

bool PivotPipeline::encode(std::span<const uint8_t>& units, std::span<uint8_t>& room, bool flush) {
  for (;;) {
    const auto* first = reinterpret_cast<const char16_t*>(units.data());
    const char16_t* next = first;
    auto* start = reinterpret_cast<char*>(room.data());
    char* end = start;
    const size_t size = std::min(room.size(), kLargestArea);
    const bool isAllTheRoom = size == room.size();
    UErrorCode code = U_ZERO_ERROR;
    ucnv_fromUnicode(encoder_.get(), &end, start + size, &next, first + units.size() / kUnitSize,
                     nullptr, flush, &code);
    units = units.subspan(bytesIn<char16_t>(next - first));
    room = room.subspan(end - start);
    if (note(code)) return true;
    if (isAllTheRoom) return false;
  }
}

// Keeps an error. Running out of room is not one: that gives false.
bool PivotPipeline::note(UErrorCode code) {
  if (code == U_BUFFER_OVERFLOW_ERROR) return false;
  if (U_FAILURE(code)) error_ = code;
  return true;
}

}  // namespace zu
