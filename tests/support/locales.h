#pragma once

// The locale of the process, for as long as a scope lasts.

#include <string>

#include "support/sandbox.h"

namespace zu::test {

// A locale that every machine has: "C" or "C.UTF-8". One that is missing fails the test.
class ScopedLocale {
 public:
  explicit ScopedLocale(const std::string& name);
  ScopedLocale(const ScopedLocale&) = delete;
  ~ScopedLocale();

 private:
  std::string previous_;
};

// A locale that localedef makes on the spot, so only for peer tests:
// GeneratedLocale("SHIFT_JIS"), GeneratedLocale("ISO-8859-1", "en_US").
class GeneratedLocale {
 public:
  explicit GeneratedLocale(const std::string& characterMap, const std::string& language = "C");

 private:
  TempDirectory folder_;
  ScopedVariable searchPath_;
  ScopedLocale locale_;
};

}  // namespace zu::test
