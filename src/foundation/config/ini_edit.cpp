#include "foundation/config/ini_edit.h"

#include <cstring>
#include <initializer_list>

#include "foundation/config/ini_syntax.h"
#include "foundation/core/posting.h"

namespace zu {
namespace {

using Text = SecretBuffer<char>;

constexpr KeyRules kRules;

bool holdsAny(const char* text, const char* characters) {
  return text && std::strpbrk(text, characters);
}

// A key is read without the blanks around it, and a line that begins with '[', ';' or '#' holds
// none.
bool isReadBackAsWritten(std::string_view key) {
  constexpr auto kNone = std::string_view::npos;
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  const bool blankAtAnEnd = !key.empty() && (isBlank(key.front()) || isBlank(key.back()));
  return !blankAtAnEnd && key.find_first_of("\r\n=") == kNone && key.find_first_of("[;#") != 0;
}

// In these a new key comes first and a changed one stays where it is. In others both go last.
bool keepsKeysInPlace(std::string_view section) {
  return section == "ODBC" || section == "ODBC Data Sources";
}

ZuStatus append(Text& result, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) ZU_TRY(result.append(piece));
  return ZuStatus::Success;
}

ZuStatus endLine(Text& result) {
  return result.empty() || result.back() == '\n' ? ZuStatus::Success : result.push('\n');
}

ZuStatus appendHeader(Text& result, std::string_view section) {
  constexpr size_t kTooShortToSetApart = 2;
  const std::string_view head(result.data(), result.size());
  const bool needsEmptyLine =
      head.size() > kTooShortToSetApart && !head.ends_with("\n\n") && !head.ends_with("\n\r\n");
  ZU_TRY(endLine(result));
  return append(result, {needsEmptyLine ? "\n[" : "[", section, "]"});
}

ZuStatus appendEntry(Text& result, const IniEdit& edit) {
  if (!edit.value) return ZuStatus::Success;
  ZU_TRY(endLine(result));
  return append(result, {edit.key, "=", edit.value, "\n"});
}

bool holdsKey(const IniLine& line, std::string_view key) {
  const auto entry = kRules.entryOf(line);
  return entry && kRules.matches(entry->key, key);
}

// The lines from the one that holds the key; empty when none does.
std::string_view linesFromKey(std::string_view lines, std::string_view key) {
  for (auto ahead = lines; !ahead.empty() && !holdsKey(takeLine(ahead), key);) lines = ahead;
  return lines;
}

std::string_view withoutFinalEmptyLines(std::string_view lines) {
  size_t length = 0;
  for (std::string_view rest = lines; !rest.empty();) {
    if (!takeLine(rest).content.empty()) length = lines.size() - rest.size();
  }
  return lines.substr(0, length);
}

// Every line of the key goes: one that stayed would hide the new value.
ZuStatus appendOtherLines(Text& result, std::string_view lines, std::string_view key) {
  while (!lines.empty()) {
    const IniLine line = takeLine(lines);
    if (!holdsKey(line, key)) ZU_TRY(result.append(line.whole));
  }
  return ZuStatus::Success;
}

ZuStatus changeKey(const IniEdit& edit, std::string_view text, const IniSection& section,
                   Text& result) {
  std::string_view rest = linesFromKey(section.body, edit.key);
  if (!rest.empty()) {
    ZU_TRY(result.append({text.data(), rest.data()}));
  } else if (edit.value) {
    rest = section.body;
    ZU_TRY(result.append({text.data(), section.header.whole.data()}));
    ZU_TRY(appendHeader(result, edit.section));
    ZU_TRY(result.append({endOf(section.name) + 1, rest.data()}));
  } else {
    return result.append(text);
  }

  rest = withoutFinalEmptyLines(rest);
  const bool inPlace = keepsKeysInPlace(edit.section);
  if (inPlace) ZU_TRY(appendEntry(result, edit));
  ZU_TRY(appendOtherLines(result, rest, edit.key));
  if (!inPlace) ZU_TRY(appendEntry(result, edit));
  ZU_TRY(endLine(result));
  return result.append({endOf(rest), endOf(text)});
}

}  // namespace

ZuStatus IniEdit::check() const {
  const bool sound = section && !holdsAny(section, "\r\n]") && (!key || isReadBackAsWritten(key)) &&
                     !holdsAny(value, "\r\n");
  return sound ? ZuStatus::Success : fail(Message::UnwritableSetting);
}

ZuStatus IniEdit::apply(std::string_view text, Text& result) const {
  const auto found = findSection(text, section);
  if (found && key) return changeKey(*this, text, *found, result);
  if (found) {
    ZU_TRY(result.append({text.data(), found->header.whole.data()}));
    return result.append({endOf(found->body), endOf(text)});
  }
  ZU_TRY(result.append(text));
  if (!key || !value) return ZuStatus::Success;
  ZU_TRY(appendHeader(result, section));
  return appendEntry(result, *this);
}

}  // namespace zu
