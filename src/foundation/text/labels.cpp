#include "foundation/text/labels.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/errors/message_text.h"
#include "foundation/text/ascii.h"
#include "foundation/text/characters.h"
#include "foundation/text/searching.h"

namespace zu {
namespace {

uint32_t keyOf(char letter) { return javaToLower(static_cast<uint8_t>(letter)); }

bool isUsed(const uint8_t* used, char letter) {
  return (used[keyOf(letter) / CHAR_BIT] & (1U << keyOf(letter) % CHAR_BIT)) != 0;
}

std::string_view takeCharacter(std::string_view& text) {
  const std::string_view character = firstCharacter(text, zuCPType::Locale);
  text.remove_prefix(character.size());
  return character;
}

// A terminated label, which takes whole characters until one no longer fits.
class Label {
 public:
  void append(std::string_view text) {
    while (!text.empty() && !full_) {
      const std::string_view character = takeCharacter(text);
      full_ = length_ + character.size() > kLongestLabel;
      if (!full_) length_ += character.copy(text_ + length_, character.size());
    }
  }

  // Only the first %s, and %%, mean anything.
  void appendFilledIn(std::string_view text, const char* argument) {
    while (!text.empty()) {
      const std::string_view character = takeCharacter(text);
      if (character == "%" && argument && text.starts_with('s')) {
        append(std::exchange(argument, nullptr));
        text.remove_prefix(1);
        continue;
      }
      append(character);
      if (character == "%" && text.starts_with('%')) text.remove_prefix(1);
    }
  }

  const char* text() const { return text_; }

 private:
  char text_[kLongestLabel + 1] = {};
  size_t length_ = 0;
  bool full_ = false;
};

size_t firstFreeLetter(const uint8_t* used, std::string_view label) {
  for (std::string_view rest = label; !rest.empty(); takeCharacter(rest)) {
    if (!zuIsWhiteSpace(rest) && !isUsed(used, rest.front())) return label.size() - rest.size();
  }
  return 0;
}

}  // namespace

void getMenuAccelerator(char* markers) {
  char text[kMessageTextSize];
  const std::string_view found(text, winGetString(text, Message::AcceleratorMarker));
  // A text that the catalogue lacks reads as its number.
  const bool missing = std::ranges::all_of(found, isAsciiDigit<char>);
  markers[missing ? 0 : found.copy(markers, found.size())] = '\0';
}

const char* findMenuAccelerator(const char* label) {
  char markers[kMessageTextSize];
  getMenuAccelerator(markers);
  for (const char marker : std::string_view(markers)) {
    if (const char* found = strFindAnsi(label, marker)) return found;
  }
  return nullptr;
}

void setAcceleratorKey(uint8_t* used, const char* label) {
  const char* marker = findMenuAccelerator(label);
  if (!marker) return;
  const uint32_t key = keyOf(marker[1]);
  used[key / CHAR_BIT] |= 1U << key % CHAR_BIT;
}

void makeDialogText(uint8_t* used, char* text, const char* argument) {
  Label label;
  if (argument) {
    label.appendFilledIn(text, argument);
  } else {
    label.append(text);
  }
  const std::string_view plain = label.text();
  std::memcpy(text, plain.data(), plain.size() + 1);

  char markers[kMessageTextSize];
  getMenuAccelerator(markers);
  if (*markers && !plain.empty() && !findMenuAccelerator(text)) {
    const size_t place = firstFreeLetter(used, plain);
    std::memmove(text + place + 1, text + place, plain.size() - place + 1);
    text[place] = *markers;
  }
  setAcceleratorKey(used, text);
}

bool isTrueStr(const char* text) {
  const char first = toAsciiLower(text[0]);
  return first == '1' || first == 't' || (first == 'o' && toAsciiLower(text[1]) == 'n');
}

}  // namespace zu
