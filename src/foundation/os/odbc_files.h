#pragma once

#include <cstdlib>
#include <string_view>

#include "foundation/text/ascii.h"

namespace zu {

// One of the two ODBC initialisation files: what it is called, and who says where it is.
struct OdbcFile {
  const char* windowsName;
  const char* nameInHome;
  const char* variable;
  const char* otherVariable;

  bool isCalled(std::string_view name) const {
    return equalsIgnoringAsciiCase(name, windowsName) || equalsIgnoringAsciiCase(name, nameInHome);
  }

  // Null when neither variable is set.
  const char* pathFromEnvironment() const {
    const char* path = std::getenv(variable);
    return path ? path : std::getenv(otherVariable);
  }
};

inline constexpr OdbcFile kOdbcIniFile{"ODBC.INI", ".odbc.ini", "ODBCINI", "ODBC_INI"};
inline constexpr OdbcFile kOdbcinstFile{"ODBCINST.INI", ".odbcinst.ini", "ODBCINST", "ODBCINSTINI"};

}  // namespace zu
