#include "foundation/os/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace zu {
namespace {

constexpr char kEndOfFileMark = 0x1A;
constexpr char kCommentStart = ';';

bool endsText(char character) { return character == 0 || character == kEndOfFileMark; }

// The two kinds of quote nest in turn, so the innermost one and the depth tell all.
class OpenQuotes {
 public:
  bool any() const { return depth_ > 0; }

  void pass(char character) {
    if (character != '"' && character != '\'') return;
    const bool closes = any() && character == innermost_;
    depth_ += closes ? -1 : 1;
    innermost_ = closes ? otherThan(character) : character;
  }

 private:
  static char otherThan(char quote) { return quote == '"' ? '\'' : '"'; }

  int depth_ = 0;
  char innermost_ = 0;
};

// Up to the line feed that ends the line, or to the end of the text.
std::string_view logicalLine(const char* text) {
  OpenQuotes quotes;
  const char* end = text;
  for (; !endsText(*end) && (*end != '\n' || quotes.any()); ++end) {
    if (*text != kCommentStart) quotes.pass(*end);
  }
  return {text, end};
}

void changeCase(char* text, size_t maximum, int (*change)(int)) {
  std::transform(text, text + strnlen(text, maximum), text,
                 [change](unsigned char byte) { return static_cast<char>(change(byte)); });
}

}  // namespace

void bosgetbl(const char* text, uint16_t* position, char* line, uint16_t maximum,
              uint16_t* length) {
  // Beyond the largest position, the text is out of reach.
  const size_t reach = UINT16_MAX - *position;
  const char* start = text + *position;
  if (reach == 0 || endsText(*start)) {
    *length = kNoMoreLines;
    return;
  }

  std::string_view found = logicalLine(start);
  const bool hasLineFeed = start[found.size()] == '\n';
  const size_t consumed = found.size() + (hasLineFeed ? 1 : 0);
  if (hasLineFeed && found.ends_with('\r')) found.remove_suffix(1);
  if (found.starts_with(kCommentStart)) found = found.substr(0, 1);

  const size_t kept = found.copy(line, maximum);
  line[kept] = 0;
  const bool wasCut = kept < found.size();
  *length = wasCut ? kLineWasCut : static_cast<uint16_t>(kept);
  *position += static_cast<uint16_t>(std::min(wasCut ? kept : consumed, reach));
}

void UpperText(char* text, size_t maximum) { changeCase(text, maximum, toupper); }

void LowerText(char* text, size_t maximum) { changeCase(text, maximum, tolower); }

}  // namespace zu
