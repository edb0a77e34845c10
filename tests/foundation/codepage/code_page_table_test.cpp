/*
 * Checks the tables that link code page numbers, IANA ids and ICU names by sending their rows
 * through the lookup functions. Since a lookup gives one answer for a key, two rows with the same
 * key and different values would fail here. Further tests fix chosen names and the results for
 * unknown keys.
 */
#include "foundation/codepage/code_page_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace zu {
namespace {

TEST(CodePageTable, EveryRowIsFoundByItsKey) {
  for (const auto& [id, codePage] : UnilibToIANATable) EXPECT_EQ(ucnvUnilibToIANA(id), codePage);
  for (const auto& [id, codePage] : WindowsToIANATable) EXPECT_EQ(ucnvWindowsToIANA(id), codePage);
  for (const auto& [codePage, name] : IANAtoICUTable) {
    EXPECT_STREQ(ucnvIANAidToICUname(codePage), name);
  }
  for (const auto& [codePage, name] : IANAtoICUTableExport) {
    EXPECT_STREQ(ucnvIANAidToICUnameExport(codePage), name);
    EXPECT_EQ(ucnvICUnameToIANAid(name), codePage) << name;
  }
  for (const auto& [name, codePage] : ICUtoIANATable) {
    // The names are looked up in upper case to show that case does not matter.
    std::string upper = name;
    std::ranges::transform(upper, upper.begin(), ::toupper);
    EXPECT_EQ(ucnvMapToID(upper.c_str(), ICUtoIANATable.data(), ICUtoIANATable.size()), codePage)
        << name;
  }
}

TEST(CodePageTable, DocumentedNamesComeBeforeThoseOfIcu) {
  EXPECT_STREQ(ucnvIANAidToICUname(CodePage::Latin1), "ISO_8859-1:1987");
  EXPECT_STREQ(ucnvIANAidToICUnameExport(CodePage::Latin1), "iso-8859-1");
  EXPECT_STREQ(ucnvIANAidToICUnameExport(CodePage{114}), "GB18030");

  // The digits in a name do not settle the id: IBM862 gives 2000000862, but ibm-5035 gives
  // 2000000939.
  const std::pair<const char*, int32_t> cases[] = {
      {"utf-8", 106},           {"IBM862", 2000000862},    {"ibm-5035", 2000000939},
      {"ibm-1399", 2000001399}, {"ibm-16684", 2000000300}, {"CPIBM1149", 2100},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(ucnvICUnameToIANAid(name), CodePage{number});
}

TEST(CodePageTable, EachKindOfLookupHasItsOwnMiss) {
  EXPECT_EQ(ucnvIANAidToICUname(CodePage{999}), nullptr);
  EXPECT_EQ(ucnvIANAidToICUname(kUnknownCodePageName), nullptr);
  // "utf-8x" shows that a known name at the start is not enough for a match.
  for (const char* name : {"", "utf-8x", "zzz", "ibm-1388"}) {
    EXPECT_EQ(ucnvICUnameToIANAid(name), kUnknownCodePageName) << name;
  }
  // The one negative key tried here has a meaning, UTF-16, and is not a miss.
  EXPECT_EQ(ucnvUnilibToIANA(-1), CodePage::Utf16);
  EXPECT_EQ(ucnvUnilibToIANA(8), kUnknownCodePageNumber);
  EXPECT_EQ(ucnvWindowsToIANA(70000), kUnknownCodePageNumber);
}

}  // namespace
}  // namespace zu
