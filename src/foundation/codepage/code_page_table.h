#pragma once

// Translation between code pages, their names, and the numbers that others know them by. All names
// are static texts.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"

namespace zu {

// What a lookup gives for a name, and for a number, that is not in the table.
inline constexpr CodePage kUnknownCodePageName{2'000'000'000};
inline constexpr CodePage kUnknownCodePageNumber{INT32_MIN};

template <typename Key, typename Value>
struct TableRow {
  Key key;
  Value value;
};

using NumberToCodePage = TableRow<int32_t, CodePage>;
using CodePageToName = TableRow<CodePage, const char*>;
using NameToCodePage = TableRow<const char*, CodePage>;

// Each is sorted by its key; names as if their ASCII letters were in lower case.
extern ZU_API const std::array<NumberToCodePage, 78> UnilibToIANATable;
extern ZU_API const std::array<NumberToCodePage, 73> WindowsToIANATable;
extern ZU_API const std::array<CodePageToName, 345> IANAtoICUTable;
extern ZU_API const std::array<NameToCodePage, 350> ICUtoIANATable;
extern ZU_API const std::array<CodePageToName, 78> IANAtoICUTableExport;
extern ZU_API const std::array<NameToCodePage, 81> DocumentedICUtoIANATable;

// Searches in any table that is sorted in that way. A name that is not found is null.
ZU_API const char* ucnvMapToName(CodePage codePage, const CodePageToName* table, size_t rows);
ZU_API CodePage ucnvMapToIANAID(int32_t number, const NumberToCodePage* table, size_t rows);
ZU_API CodePage ucnvMapToID(const char* name, const NameToCodePage* table, size_t rows);

// The name of ICU's converter, or null. To open the converter, use icu_converter.h: ICU would take
// null for its default converter.
ZU_API const char* ucnvIANAidToICUname(CodePage codePage);

// The name to show to users: the documented one where there is one, else ICU's.
ZU_API const char* ucnvIANAidToICUnameExport(CodePage codePage);

// Knows the names of both kinds.
ZU_API CodePage ucnvICUnameToIANAid(const char* name);

ZU_API CodePage ucnvUnilibToIANA(int32_t internalId);
ZU_API CodePage ucnvWindowsToIANA(int32_t windowsCodePage);

}  // namespace zu
