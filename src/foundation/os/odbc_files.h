#pragma once

#include <string_view>

#include "foundation/os/path_buffer.h"
#include "foundation/text/ascii.h"

namespace zu {

// One of the two ODBC initialisation files, found where the driver manager finds it. Each has a
// file that is read first and written, and another whose sections stand in for those that the first
// lacks: for data sources the user's and then the system's, for drivers the system's and then the
// user's. The user's data sources are in the home of the password entry, whatever $HOME says; the
// user's drivers are in $HOME, and there are none without it. A drivers file that $ODBCINST names
// comes before the system's.
struct OdbcFile {
  enum class Kind { DataSources, Drivers };

  Kind kind;
  const char* windowsName;
  const char* nameInHome;
  const char* variable;       // names the first file
  const char* otherVariable;  // for data sources, names it too; for drivers, the system's name

  bool isCalled(std::string_view name) const {
    return equalsIgnoringAsciiCase(name, windowsName) || equalsIgnoringAsciiCase(name, nameInHome);
  }

  PathBuffer firstPath() const;
  PathBuffer secondPath() const;  // empty when there is none
};

inline constexpr OdbcFile kOdbcIniFile{OdbcFile::Kind::DataSources, "ODBC.INI", ".odbc.ini",
                                       "ODBCINI", "ODBC_INI"};
inline constexpr OdbcFile kOdbcinstFile{OdbcFile::Kind::Drivers, "ODBCINST.INI", ".odbcinst.ini",
                                        "ODBCINST", "ODBCINSTINI"};

// The file that a logical name stands for, or null.
inline const OdbcFile* odbcFileCalled(std::string_view name) {
  for (const OdbcFile* file : {&kOdbcIniFile, &kOdbcinstFile}) {
    if (file->isCalled(name)) return file;
  }
  return nullptr;
}

}  // namespace zu
