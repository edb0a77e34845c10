/*
 * Turns plain rows of numbers and names into sorted tables while the program is compiled, and
 * searches them by halving. Tables keyed by a number or code page keep the order of their rows,
 * while those keyed by a name are built from such rows and then sorted. The public lookups all end
 * in lookUp, which relies on a table being sorted by the same comparison that it searches with.
 */
#include "foundation/codepage/code_page_table.h"

#include <algorithm>
#include <functional>
#include <span>
#include <type_traits>

#include "foundation/codepage/code_page_rows.h"
#include "foundation/text/ascii.h"

namespace zu {
namespace {

constexpr uint8_t folded(char letter) { return static_cast<uint8_t>(toAsciiLower(letter)); }

// Stops at the first letters that differ by more than case, or at the end of a. A shorter b stops
// it too, because its terminator matches no letter, and a prefix sorts before the longer name.
// "UTF-8" and "utf-8" are each not less than the other, which lookUp takes as equal.
constexpr bool nameIsLess(const char* a, const char* b) {
  while (*a && (*a == *b || folded(*a) == folded(*b))) ++a, ++b;
  return folded(*a) < folded(*b);
}

template <typename Key, typename Value, typename Plain, size_t kRows>
consteval auto typed(const Plain (&plain)[kRows]) {
  // Nothing is sorted here, so the rows must already be listed in ascending order of their keys.
  std::array<TableRow<Key, Value>, kRows> table{};
  std::ranges::transform(plain, table.begin(), [](const Plain& row) {
    return TableRow<Key, Value>{Key{row.key}, Value{row.value}};
  });
  return table;
}

// A table type with the wrong number of rows does not compile.
template <typename Table>
consteval auto inverted(std::span<const rows::Named> names, std::span<const rows::Named> aliases,
                        std::span<const int32_t> leftOut = {}) {
  std::remove_const_t<Table> table{};
  // One row too many would write past the array, and one too few would leave a null key for the
  // sort to read. Neither is allowed in a constant expression, which is what stops the build.
  NameToCodePage* next = table.data();
  for (const auto& [number, name] : names) {
    // A number in leftOut loses only its main name here; the aliases are added unfiltered.
    if (std::ranges::find(leftOut, number) == leftOut.end()) *next++ = {name, CodePage{number}};
  }
  for (const auto& [number, name] : aliases) *next++ = {name, CodePage{number}};
  std::sort(table.begin(), table.end(),
            [](const auto& a, const auto& b) { return nameIsLess(a.key, b.key); });
  return table;
}

template <typename Key, typename Value, typename Less = std::less<>>
Value lookUp(Key key, const TableRow<Key, Value>* table, size_t rows, Value absent,
             Less less = {}) {
  const auto* end = table + rows;
  // This finds the first key that is not less than the wanted one, which may be a greater key.
  // With keys 10, 20 and 30, a search for 25 stops at 30, and as 25 is less than 30 the result is
  // absent; a search for 35 stops at the end, which must be tested before the row is read.
  const auto* row = std::ranges::lower_bound(table, end, key, less, &TableRow<Key, Value>::key);
  return row == end || less(key, row->key) ? absent : row->value;
}

}  // namespace

constexpr decltype(UnilibToIANATable) UnilibToIANATable =
    typed<int32_t, CodePage>(rows::kInternalIds);
constexpr decltype(WindowsToIANATable) WindowsToIANATable =
    typed<int32_t, CodePage>(rows::kWindowsCodePages);
constexpr decltype(IANAtoICUTable) IANAtoICUTable = typed<CodePage, const char*>(rows::kIcuNames);
constexpr decltype(IANAtoICUTableExport) IANAtoICUTableExport =
    typed<CodePage, const char*>(rows::kDocumentedNames);
constexpr decltype(ICUtoIANATable) ICUtoIANATable =
    inverted<decltype(ICUtoIANATable)>(rows::kIcuNames, rows::kIcuAliases, rows::kOneWayIcuNames);
constexpr decltype(DocumentedICUtoIANATable) DocumentedICUtoIANATable =
    inverted<decltype(DocumentedICUtoIANATable)>(rows::kDocumentedNames, rows::kDocumentedAliases);

const char* ucnvMapToName(CodePage codePage, const CodePageToName* table, size_t rows) {
  // The types are spelled out because nullptr would otherwise be deduced as a second, conflicting
  // Value.
  return lookUp<CodePage, const char*>(codePage, table, rows, nullptr);
}

CodePage ucnvMapToIANAID(int32_t number, const NumberToCodePage* table, size_t rows) {
  return lookUp(number, table, rows, kUnknownCodePageNumber);
}

CodePage ucnvMapToID(const char* name, const NameToCodePage* table, size_t rows) {
  // nameIsLess reads through its pointers, so a null name has to be answered before the search.
  return name ? lookUp(name, table, rows, kUnknownCodePageName, nameIsLess) : kUnknownCodePageName;
}

const char* ucnvIANAidToICUname(CodePage codePage) {
  return ucnvMapToName(codePage, IANAtoICUTable.data(), IANAtoICUTable.size());
}

const char* ucnvIANAidToICUnameExport(CodePage codePage) {
  const char* documented =
      ucnvMapToName(codePage, IANAtoICUTableExport.data(), IANAtoICUTableExport.size());
  return documented ? documented : ucnvIANAidToICUname(codePage);
}

CodePage ucnvICUnameToIANAid(const char* name) {
  const CodePage documented =
      ucnvMapToID(name, DocumentedICUtoIANATable.data(), DocumentedICUtoIANATable.size());
  if (documented != kUnknownCodePageName) return documented;
  return ucnvMapToID(name, ICUtoIANATable.data(), ICUtoIANATable.size());
}

CodePage ucnvUnilibToIANA(int32_t internalId) {
  return ucnvMapToIANAID(internalId, UnilibToIANATable.data(), UnilibToIANATable.size());
}

CodePage ucnvWindowsToIANA(int32_t windowsCodePage) {
  return ucnvMapToIANAID(windowsCodePage, WindowsToIANATable.data(), WindowsToIANATable.size());
}

}  // namespace zu
