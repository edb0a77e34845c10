#include "support/locales.h"

#include <gtest/gtest.h>

#include <clocale>

#include "support/process.h"

namespace zu::test {
namespace {

// Gives the name of the new locale.
std::string generate(const TempDirectory& folder, const std::string& characterMap,
                     const std::string& language) {
  std::string name = "generated." + characterMap;
  const Outcome outcome = run(
      {{"localedef", "--no-warnings=ascii", "-f", characterMap, "-i", language, folder / name}});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  return name;
}

}  // namespace

ScopedLocale::ScopedLocale(const std::string& name) : previous_(std::setlocale(LC_ALL, nullptr)) {
  EXPECT_NE(std::setlocale(LC_ALL, name.c_str()), nullptr) << "no locale " << name;
}

ScopedLocale::~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

GeneratedLocale::GeneratedLocale(const std::string& characterMap, const std::string& language)
    : searchPath_("LOCPATH", folder_.path()), locale_(generate(folder_, characterMap, language)) {}

}  // namespace zu::test
