#pragma once

// The syntax of initialisation files. All views point into the text that was given.
//
//   [Section]
//   ; a comment, as is a line that starts with #
//   Key = value, to the end of the line; the blanks and tabs around the key are not part of it

#include <initializer_list>
#include <optional>
#include <string_view>

#include "foundation/config/profile.h"
#include "foundation/core/status.h"

namespace zu {

inline const char* endOf(std::string_view text) { return text.data() + text.size(); }

struct IniLine {
  std::string_view whole;    // with its line end
  std::string_view content;  // without that, and without leading blanks
};

// Takes the first line off a text.
IniLine takeLine(std::string_view& text);

struct IniEntry {
  std::string_view key;
  std::string_view value;
};

// How the keys of a section are read and compared.
struct KeyRules {
  KeyCase keyCase = KeyCase::Ignore;
  size_t longest = std::string_view::npos;

  bool matches(std::string_view key, std::string_view wanted) const;

  // None for a comment, or for a line without '='.
  std::optional<IniEntry> entryOf(const IniLine& line) const;
};

struct IniSection {
  std::string_view name;
  IniLine header;
  std::string_view body;  // up to the next line that begins with '[', indented or not

  std::optional<IniEntry> find(std::string_view key, const KeyRules& rules) const;
};

// Takes the next section, and whatever stands before it, off a text.
std::optional<IniSection> takeSection(std::string_view& text);

// The first section of that name, in any case.
std::optional<IniSection> findSection(std::string_view text, std::string_view name);

// Fill a buffer with terminated names and one more terminator, and count all of those. The name
// that no longer fits is cut.
size_t listSections(std::string_view text, char* buffer, size_t size);
// Of several texts, where a section of an earlier one hides those of the same name in later ones.
size_t listSections(std::initializer_list<std::string_view> texts, char* buffer, size_t size);
size_t listKeys(const IniSection& section, const KeyRules& rules, char* buffer, size_t size);

// The searches for callers that walk a text themselves. A section is wanted with its brackets, and
// the cursor moves from the start of a terminated section to the key.
ZuStatus locateSection(std::string_view text, std::string_view header, const char** start,
                       const char** end);
ZuStatus locateEntry(std::string_view key, const KeyRules& rules, const char** cursor,
                     const char** valueStart, const char** valueEnd);

}  // namespace zu
