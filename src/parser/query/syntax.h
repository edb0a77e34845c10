#pragma once

// The lines of a saved-query file, as they are recognised and as they are written. The views that
// are given out lie in the line.

#include <optional>
#include <string_view>

#include "foundation/core/status.h"
#include "foundation/secrets/scrambler.h"
#include "foundation/text/string.h"
#include "parser/query/query_version.h"

namespace zu {

// The header, the statement and each section end in an empty line.
inline constexpr int kClosingNewlines = 2;

struct QueryHeader {
  QueryVersion version;
  std::string_view databaseType;
  std::optional<ScrambleMethod> method;
};

std::optional<QueryHeader> parseQueryHeader(std::string_view line);
bool isMarkerLine(std::string_view line);

// Each gives the name, if the line is of that kind.
std::optional<std::string_view> parseUseLine(std::string_view line);
std::optional<std::string_view> parseSectionHeader(std::string_view line);

bool isSectionHeader(std::string_view line);
bool endsStatement(std::string_view line);

// Turns the lines of a statement into the statement.
ZuStatus joinStatement(ZuString* text);

// Refuses a text that would not stay on its line.
ZuStatus checkSingleLine(std::string_view text);

// Refuses a section's text with a line that would be read back as the header of another section.
ZuStatus checkSectionText(std::string_view text);

// These set `out` to a piece of the file. They refuse what would be read back as something else.
ZuStatus formatHeader(std::string_view databaseType, ScrambleMethod method, ZuString* out);
ZuStatus formatUseLine(std::string_view databaseName, ZuString* out);
ZuStatus formatStatement(std::string_view statement, bool afterUseLine, ZuString* out);

}  // namespace zu
