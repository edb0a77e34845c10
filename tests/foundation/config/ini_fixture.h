#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/config/profile.h"
#include "foundation/core/task_data.h"
#include "support/error_capture.h"
#include "support/sandbox.h"
#include "support/status_checks.h"

namespace zu::test {

// A home of its own, in which $ODBCINI and $ODBCINST name files that do not exist yet, and so do
// the system's files in $ODBCSYSINI.
class IniFixture : public testing::Test {
 protected:
  ~IniFixture() override { rpxPerTaskTerm(); }

  // The value, or "?" for the default.
  std::string get(const char* section, const char* key) const {
    char value[4096];
    return {value, zuGetPrivateProfileString(section, key, "?", value, sizeof value, file.c_str())};
  }

  bool put(const char* section, const char* key, const char* value) const {
    return zuWritePrivateProfileString(section, key, value, file.c_str());
  }

  TempDirectory home;
  const std::string file = home / "sources.ini";
  const std::string driversFile = home / "odbcinst.ini";
  ScopedVariable homeVariable{"HOME", home.path()};
  ScopedVariable fileVariable{"ODBCINI", file};
  ScopedVariable driversVariable{"ODBCINST", driversFile};
  ScopedVariable systemVariable{"ODBCSYSINI", home / "etc"};
  ErrorCapture errors;
};

}  // namespace zu::test
