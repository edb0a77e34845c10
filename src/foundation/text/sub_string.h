#pragma once

// Views of text that somebody else owns, and that must outlive them. A view is delimited by its
// length alone: nothing here reads beyond it. Lengths and offsets count units.

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

class ZuArray;
class ZuString;
class ZuStringW;
class ZuSubString;
class ZuSubStringW;

// The twin for a unit type, char or char16_t, in code that is written once for both.
template <typename Unit, typename Narrow, typename Wide>
using TwinOf = std::conditional_t<std::same_as<Unit, char>, Narrow, Wide>;
template <typename Unit>
using SubStringOf = TwinOf<Unit, ZuSubString, ZuSubStringW>;
template <typename Unit>
using StringOf = TwinOf<Unit, ZuString, ZuStringW>;

// What ZuSubString and ZuSubStringW share.
template <typename Unit>
class ZU_API BasicSubString : public ZuObject {
 public:
  using View = std::basic_string_view<Unit>;

  static constexpr zuCPType kDefaultKind =
      std::same_as<Unit, char> ? zuCPType::Locale : zuCPType::Utf16;

  constexpr BasicSubString() = default;
  constexpr BasicSubString(const Unit* text, uint32_t length)
      : data_(text), length_(length), initialLength_(length) {}
  constexpr BasicSubString(View text)
      : BasicSubString(text.data(), static_cast<uint32_t>(text.size())) {}
  constexpr BasicSubString(const Unit* text) : BasicSubString(viewOf(text)) {}

  void initialize(const Unit* text, uint32_t length) { point(text, length, kDefaultKind); }

  constexpr const Unit* data() const { return data_; }
  constexpr uint32_t length() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr zuCPType kind() const { return kind_; }
  constexpr View view() const { return {data_, length_}; }
  constexpr operator View() const { return view(); }

  // The length with which the text was set; edits leave it alone.
  constexpr uint32_t initialLength() const { return initialLength_; }

  // A view of another text, with the kind of this one.
  SubStringOf<Unit> sameKind(View text) const;

  // Both ignore case. The other object is a text of the same width.
  int compare(const ZuObject* other) const override;
  uint32_t hash() const;

  // The offset of the first match that starts a character, or length() when there is none.
  uint32_t findChar(char16_t wanted, uint32_t from = 0) const;
  uint32_t findChar(char wanted, uint32_t from = 0) const { return findChar(widen(wanted), from); }
  uint32_t findSubString(View wanted, uint32_t from = 0) const;
  uint32_t findSubString(const Unit* wanted, uint32_t from = 0) const {
    return findSubString(viewOf(wanted), from);
  }

  // Stops at a zero unit, and at the largest count.
  uint16_t countChar(char16_t wanted) const;
  uint16_t countChar(char wanted) const { return countChar(widen(wanted)); }

  // The index of the first entry that equals the text, or `count`.
  uint16_t indexInSet(const Unit* const* list, uint16_t count) const;
  uint16_t indexInSetCi(const Unit* const* list, uint16_t count) const;

  void rightBlankTrim();

  bool isEnclosedInBraces() const;

  // Whether the text needs braces to be the value of an attribute.
  bool hasSpecialChars() const;

  // Sets `out` to the text between its first unit and a final `close`, where a doubled `close`
  // stands for one. Here and below, the view must not lie in `out`.
  ZuStatus copySpecialStr(StringOf<Unit>* out, Unit close) const;

  // Sets `out` to the text between the enclosing braces; empty when there are none.
  ZuStatus removeEnclosingBracesStr(StringOf<Unit>* out) const;

  // Both write a terminated copy and return the destination. The quoted one takes up to
  // 2 * length() + 3 units and is always in apostrophes.
  Unit* getCopyUnquoted(Unit* destination) const;
  Unit* getCopyQuoted(Unit* destination, char16_t quote) const;

  // Appends a new string for each line that is not empty. The array must own its items.
  ZuStatus getLines(ZuArray* lines) const;

 protected:
  static constexpr View viewOf(const Unit* text) { return text ? View(text) : View(); }
  static constexpr char16_t widen(char byte) { return static_cast<uint8_t>(byte); }

  constexpr void point(const Unit* text, uint32_t length, zuCPType kind) {
    data_ = text;
    length_ = initialLength_ = length;
    kind_ = kind;
  }

  // The offset after the character at `offset`, at most length().
  uint32_t next(uint32_t offset) const;

  const Unit* data_ = nullptr;
  uint32_t length_ = 0;
  uint32_t initialLength_ = 0;
  zuCPType kind_ = kDefaultKind;
};

extern template class BasicSubString<char>;
extern template class BasicSubString<char16_t>;

// 8-bit text, whose kind says how it is stepped through.
class ZU_API ZuSubString : public BasicSubString<char> {
 public:
  using BasicSubString::BasicSubString;
  constexpr ZuSubString() = default;
  constexpr explicit ZuSubString(zuCPType kind) { kind_ = kind; }
  constexpr ZuSubString(const char* text, uint32_t length, zuCPType kind) {
    point(text, length, kind);
  }
  constexpr ZuSubString(View text, zuCPType kind) : BasicSubString(text) { kind_ = kind; }
  constexpr ZuSubString(const char* text, zuCPType kind) : ZuSubString(viewOf(text), kind) {}

  using BasicSubString::initialize;
  void initialize(const char* text, uint32_t length, zuCPType kind) { point(text, length, kind); }
};

// UTF-16 text in the machine's byte order.
class ZU_API ZuSubStringW : public BasicSubString<char16_t> {
 public:
  using BasicSubString::BasicSubString;
};

}  // namespace zu
