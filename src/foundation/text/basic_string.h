#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/text/sub_string.h"

namespace zu {

// What ZuString and ZuStringW share: a text in a buffer that is owned, or borrowed from the caller.
// The buffer always has room for a terminator, but appending writes none: see terminated(). An
// edit that fails leaves the text as it was. A text passed in may lie in the string itself.
template <typename Unit>
class ZU_API BasicString : public SubStringOf<Unit> {
  using Base = SubStringOf<Unit>;

 public:
  using View = std::basic_string_view<Unit>;

  constexpr BasicString() = default;
  BasicString(BasicString&& other) noexcept { take(other); }
  BasicString& operator=(BasicString&& other) noexcept {
    if (this != &other) take(other);
    return *this;
  }
  ~BasicString() override { unInitialize(); }

  // A terminated copy of the text. Every initialisation gives up the previous buffer, and one that
  // fails leaves none.
  ZuStatus initialize(View text) { return initializeCopy(text, Base::kDefaultKind); }
  ZuStatus initialize(const Unit* text) { return initialize(Base::viewOf(text)); }
  ZuStatus initialize(const Unit* text, uint32_t length) { return initialize({text, length}); }

  // Empty, with room for so many units and a terminator.
  ZuStatus initialize(uint32_t room) { return initializeEmpty(room, Base::kDefaultKind); }

  // Borrows a buffer, which must outlive the string and cannot grow. Here and below, the capacity
  // counts the terminator, so it is above the length.
  void initializeWithBuffer(Unit* buffer, uint32_t capacity, uint32_t length);

  // Takes over a block from ramAllocC.
  void initializeTakeBuffer(Unit* buffer, uint32_t capacity, uint32_t length);

  void unInitialize();

  using Base::data;
  Unit* data() { return const_cast<Unit*>(data_); }
  uint32_t capacity() const { return capacity_; }
  bool ownsBuffer() const { return owns_; }

  // Whether the position lies in the buffer.
  bool holds(const Unit* position) const;

  // Writes the terminator and gives the text, which is never null.
  const Unit* terminated();

  // For a caller who shortens the text or has written into data(); stays below capacity().
  void setLength(uint32_t length);
  void clear() { length_ = 0; }

  // Sets the capacity, and cuts a text that no longer fits. All growth goes through here.
  virtual ZuStatus resize(uint32_t capacity);

  // Grows, if need be, to hold a text of this length and a terminator.
  ZuStatus makeRoom(uint64_t length);

  // Numbers are appended in decimal.
  ZuStatus concat(Unit unit);
  ZuStatus concat(View text);
  ZuStatus concat(const Unit* text) { return concat(Base::viewOf(text)); }
  ZuStatus concat(const Unit* text, uint32_t length) { return concat({text, length}); }
  ZuStatus concat(uint32_t number) { return concatNumber(number); }
  ZuStatus concat(int32_t number) { return concatNumber(number); }

  // Replaces `count` units at `offset`, and terminates the text.
  ZuStatus replace(uint32_t offset, uint32_t count, View replacement);

  // Replace every occurrence, without searching what was put in. In the forms with pointers a null
  // replacement deletes, and a replacement length of 0 means that it is terminated.
  ZuStatus replaceAll(View wanted, View replacement);
  ZuStatus replaceSubString(const Unit* wanted, const Unit* replacement);
  ZuStatus replaceSubString(const Unit* wanted, uint32_t wantedLength, const Unit* replacement,
                            uint32_t replacementLength);

  // Replaces a part that is a view into this string.
  ZuStatus replaceSubString(const Base* part, const Unit* replacement, uint16_t replacementLength);

  // Quoting doubles the quotes within. All three terminate the text; removeQuotes takes its first
  // and last unit for the quotes.
  ZuStatus addQuotes(char16_t quote);
  ZuStatus addQuoted(const Base& part, char16_t quote);
  void removeQuotes();

  // Appends line breaks until the text ends in so many.
  ZuStatus forceEol(int count);

  // The line edits leave quoted sections alone, unless the first quote is 0.
  //
  // Turns blanks into line breaks so that lines stay within the width where they can.
  ZuStatus insertLineBreaks(uint32_t width, Unit quote1, Unit quote2, Unit quote3);

  // A run of LF, of tabs, or of LF and CR becomes one blank; at the end of the text, nothing.
  ZuStatus removeLineBreaks(Unit quote1, Unit quote2, Unit quote3) {
    return removeRuns("\n", {quote1, quote2, quote3});
  }
  ZuStatus removeTabs(Unit quote1, Unit quote2, Unit quote3) {
    return removeRuns("\t", {quote1, quote2, quote3});
  }
  ZuStatus removeLineFeeds(Unit quote1, Unit quote2, Unit quote3) {
    return removeRuns("\n\r", {quote1, quote2, quote3});
  }

  // As for a view, and terminates the text.
  using Base::getLines;
  ZuStatus getLines(ZuArray* lines);

 protected:
  using Base::data_;
  using Base::kind_;
  using Base::length_;

  static View replacementOf(const Unit* text, uint32_t length) {
    return text && length != 0 ? View(text, length) : Base::viewOf(text);
  }

  ZuStatus initializeCopy(View text, zuCPType kind);
  ZuStatus initializeEmpty(uint64_t room, zuCPType kind);

  // Sets the length of a text that has been written into the buffer, and terminates it.
  void finish(size_t length);

  // Secret: every owned buffer is wiped before it is released. This moves along with the text.
  Secrecy secrecy_ = Secrecy::Plain;

 private:
  void take(BasicString& other);
  void releaseBlock();
  ZuStatus reallocate(uint32_t size);
  ZuStatus copyIfHeld(View* text, BasicString* copy) const;
  ZuStatus concatNumber(int64_t number);
  ZuStatus writeQuoted(uint32_t offset, View text, zuCPType kind, Unit quote);
  ZuStatus removeRuns(std::string_view targets, std::array<Unit, 3> quotes);

  uint32_t capacity_ = 0;
  uint32_t blockSize_ = 0;  // runs ahead of the capacity, so that appending takes linear time
  bool owns_ = true;
};

extern template class BasicString<char>;
extern template class BasicString<char16_t>;

}  // namespace zu
