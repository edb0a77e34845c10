#include "foundation/config/ini_syntax.h"

#include <algorithm>

#include "foundation/text/ascii.h"
#include "foundation/text/copy_cut.h"

namespace zu {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBeforeValue = " \t=";

// No caller could see past a zero byte, so it ends what a line says just as a line end does.
constexpr bool endsContent(char c) { return c == '\n' || c == '\r' || c == '\0'; }

std::string_view skip(std::string_view text, std::string_view characters) {
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view takeBody(std::string_view& text) {
  const std::string_view start = text;
  for (auto ahead = text; !ahead.empty() && !takeLine(ahead).content.starts_with('[');) {
    text = ahead;
  }
  return start.substr(0, start.size() - text.size());
}

class NameList {
 public:
  NameList(char* buffer, size_t size) : buffer_(buffer), size_(size) {}

  void add(std::string_view name) {
    // An empty name would read as the end of the list.
    if (name.empty() || size_ - used_ <= sizeof kTerminators) return;
    used_ += copyCut(name, buffer_ + used_, size_ - used_ - 1) + 1;
  }

  size_t finish() {
    if (size_ == 0) return 0;
    buffer_[used_] = '\0';
    return used_ + 1;
  }

 private:
  static constexpr char kTerminators[] = {'\0', '\0'};  // the last name's, and the list's

  char* buffer_;
  size_t size_;
  size_t used_ = 0;
};

}  // namespace

IniLine takeLine(std::string_view& text) {
  const size_t feed = text.find('\n');
  const std::string_view whole = feed == std::string_view::npos ? text : text.substr(0, feed + 1);
  text.remove_prefix(whole.size());
  const std::string_view content(whole.begin(), std::ranges::find_if(whole, endsContent));
  return {whole, skip(content, kBlanks)};
}

bool KeyRules::matches(std::string_view key, std::string_view wanted) const {
  if (key.size() > longest) return false;
  return keyCase == KeyCase::Ignore ? equalsIgnoringAsciiCase(key, wanted) : key == wanted;
}

std::optional<IniEntry> KeyRules::entryOf(const IniLine& line) const {
  if (line.content.starts_with(';') || line.content.starts_with('#')) return std::nullopt;
  const size_t equals = line.content.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view key = line.content.substr(0, equals);
  key = key.substr(0, key.find_last_not_of(kBlanks) + 1);
  return IniEntry{key, skip(line.content.substr(equals), kBeforeValue)};
}

std::optional<IniEntry> IniSection::find(std::string_view key, const KeyRules& rules) const {
  for (std::string_view rest = body; !rest.empty();) {
    const auto entry = rules.entryOf(takeLine(rest));
    if (entry && rules.matches(entry->key, key)) return entry;
  }
  return std::nullopt;
}

std::optional<IniSection> takeSection(std::string_view& text) {
  while (!text.empty()) {
    const IniLine line = takeLine(text);
    if (!line.whole.starts_with('[')) continue;
    const size_t bracket = line.content.find(']');
    if (bracket == std::string_view::npos) continue;
    return IniSection{line.content.substr(1, bracket - 1), line, takeBody(text)};
  }
  return std::nullopt;
}

std::optional<IniSection> findSection(std::string_view text, std::string_view name) {
  while (const auto section = takeSection(text)) {
    if (equalsIgnoringAsciiCase(section->name, name)) return section;
  }
  return std::nullopt;
}

size_t listSections(std::string_view text, char* buffer, size_t size) {
  return listSections({text}, buffer, size);
}

size_t listSections(std::initializer_list<std::string_view> texts, char* buffer, size_t size) {
  NameList names(buffer, size);
  for (const std::string_view* text = texts.begin(); text != texts.end(); ++text) {
    const auto isHidden = [&](std::string_view name) {
      return std::any_of(texts.begin(), text, [name](std::string_view earlier) {
        return findSection(earlier, name).has_value();
      });
    };
    for (std::string_view rest = *text; const auto section = takeSection(rest);) {
      if (!isHidden(section->name)) names.add(section->name);
    }
  }
  return names.finish();
}

size_t listKeys(const IniSection& section, const KeyRules& rules, char* buffer, size_t size) {
  NameList names(buffer, size);
  for (std::string_view rest = section.body; !rest.empty();) {
    if (const auto entry = rules.entryOf(takeLine(rest))) names.add(entry->key);
  }
  return names.finish();
}

ZuStatus locateSection(std::string_view text, std::string_view header, const char** start,
                       const char** end) {
  if (!header.starts_with('[') || !header.ends_with(']')) return ZuStatus::Failure;
  const auto section = findSection(text, header.substr(1, header.size() - 2));
  if (!section) return ZuStatus::Failure;
  *start = section->header.whole.data();
  *end = endOf(section->body);
  return ZuStatus::Success;
}

ZuStatus locateEntry(std::string_view key, const KeyRules& rules, const char** cursor,
                     const char** valueStart, const char** valueEnd) {
  std::string_view text = *cursor;
  if (text.starts_with('[')) takeLine(text);
  const auto entry = IniSection{.body = takeBody(text)}.find(key, rules);
  if (!entry) return ZuStatus::Failure;
  *cursor = entry->key.data();
  *valueStart = entry->value.data();
  *valueEnd = endOf(entry->value);
  return ZuStatus::Success;
}

}  // namespace zu
