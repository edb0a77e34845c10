#include "streams/converters/character_cutter.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <bit>

#include "foundation/codepage/lead_bytes.h"
#include "foundation/core/scope_exit.h"
#include "streams/byte_spans.h"
#include "streams/converters/pivot_pipeline.h"

namespace zu {
namespace {

constexpr size_t kScratchUnits = 2048;
constexpr size_t kFollowingStep = kScratchUnits / 2;

// Decodes for the sake of the converter's state alone. Bytes that do not decode are substituted,
// whatever the mode of a converter from a cache: only the value's own conversion reports them.
void decodeAndForget(UConverter* converter, std::span<const uint8_t> bytes) {
  UConverterToUCallback action = nullptr;
  const void* context = nullptr;
  UErrorCode setting = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, &action, &context,
                      &setting);
  const ScopeExit restore(
      [&] { ucnv_setToUCallBack(converter, action, context, nullptr, nullptr, &setting); });

  std::array<char16_t, kScratchUnits> scratch;
  const auto* next = reinterpret_cast<const char*>(bytes.data());
  const char* end = next + bytes.size();
  while (next != end) {
    char16_t* units = scratch.data();
    UErrorCode code = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &units, units + scratch.size(), &next,
                   next + std::min<size_t>(end - next, kFollowingStep), nullptr, false, &code);
    if (U_FAILURE(code) && code != U_BUFFER_OVERFLOW_ERROR) return ucnv_resetToUnicode(converter);
  }
}

}  // namespace

ZuStatus CharacterCutter::open(CodePage codePage, bool verbatim, ZuICUHandleCache* cache) {
  rule_ = Rule::Closed;
  produced_ = 0;
  carried_.clear();
  if (codePage != codePage_ || sizes_.min == 0) ZU_TRY(measure(codePage, cache));

  const Rule rule = ruleFor(verbatim);
  if (rule == Rule::Decoding) {
    ZU_TRY(follower_.acquire(codePage, cache));
  } else {
    follower_.release();
  }
  rule_ = rule;
  return ZuStatus::Success;
}

void CharacterCutter::close() {
  rule_ = Rule::Closed;
  carried_.clear();
  follower_.release();
}

ZuStatus CharacterCutter::measure(CodePage codePage, ZuICUHandleCache* cache) {
  if (isUtf16(codePage)) {
    sizes_ = kUtf16CharacterSizes;
  } else {
    ZU_TRY(follower_.acquire(codePage, cache));
    sizes_ = follower_.sizes();
  }
  codePage_ = codePage;
  return ZuStatus::Success;
}

CharacterCutter::Rule CharacterCutter::ruleFor(bool verbatim) const {
  switch (codePage_) {
    case CodePage::Utf8: return verbatim ? Rule::Anywhere : Rule::Utf8;
    case CodePage::Utf16:
    case CodePage::Utf16BE: return Rule::Utf16BE;
    case CodePage::Utf16LE: return Rule::Utf16LE;
    default: return sizes_.isFixed() ? Rule::FixedWidth : Rule::Decoding;
  }
}

void CharacterCutter::follow(std::span<const uint8_t> bytes) {
  produced_ += bytes.size();
  if (rule_ == Rule::Decoding) decodeAndForget(follower_.get(), bytes);
}

// The text is the end of what was produced, and may start inside a character.
size_t CharacterCutter::incompleteEnd(std::span<const uint8_t> text) const {
  switch (rule_) {
    case Rule::Closed:
    case Rule::Anywhere: break;
    case Rule::FixedWidth: return static_cast<size_t>(produced_ % sizes_.min);
    case Rule::Utf8:
      return text.size() -
             getCountOfUTF8Bytes(reinterpret_cast<const char*>(text.data()), lengthOf(text));
    case Rule::Utf16BE:
    case Rule::Utf16LE:
      return incompleteUtf16(text.subspan((produced_ - text.size()) % sizeof(char16_t)),
                             rule_ == Rule::Utf16BE ? std::endian::big : std::endian::little);
    case Rule::Decoding: return follower_.pendingBytes();
  }
  return 0;
}

std::span<uint8_t> CharacterCutter::cut(std::span<uint8_t> text) {
  if (text.empty()) return text;
  carried_.assign(text.last(std::min({incompleteEnd(text), text.size(), HeldBytes::kCapacity})));
  return text.first(text.size() - carried_.size());
}

void CharacterCutter::writeTerminator(std::span<uint8_t> room) const {
  std::ranges::fill(upTo(room, sizes_.min), 0);
}

}  // namespace zu
