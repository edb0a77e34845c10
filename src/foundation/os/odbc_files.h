#pragma once

#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "foundation/os/path_buffer.h"
#include "foundation/text/ascii.h"

namespace zu {

// One of the two ODBC initialisation files: what it is called, and who says where it is. Each user
// may have one of each, and the system has one of each beside them, as the driver manager knows
// them: a read looks in the user's file first.
struct OdbcFile {
  const char* windowsName;
  const char* nameInHome;
  const char* variable;
  const char* otherVariable;
  const char* systemName;  // in $ODBCSYSINI, or else in /etc

  bool isCalled(std::string_view name) const {
    return equalsIgnoringAsciiCase(name, windowsName) || equalsIgnoringAsciiCase(name, nameInHome);
  }

  // Null when neither variable is set.
  const char* pathFromEnvironment() const {
    const char* path = std::getenv(variable);
    return path ? path : std::getenv(otherVariable);
  }

  PathBuffer systemPath() const {
    const char* folder = std::getenv("ODBCSYSINI");
    return PathBuffer(folder && *folder ? folder : "/etc").join(systemName);
  }
};

inline constexpr OdbcFile kOdbcIniFile{"ODBC.INI", ".odbc.ini", "ODBCINI", "ODBC_INI", "odbc.ini"};
inline constexpr OdbcFile kOdbcinstFile{"ODBCINST.INI", ".odbcinst.ini", "ODBCINST", "ODBCINSTINI",
                                        "odbcinst.ini"};

// The file that a logical name stands for, or null.
inline const OdbcFile* odbcFileCalled(std::string_view name) {
  for (const OdbcFile* file : {&kOdbcIniFile, &kOdbcinstFile}) {
    if (file->isCalled(name)) return file;
  }
  return nullptr;
}

}  // namespace zu
