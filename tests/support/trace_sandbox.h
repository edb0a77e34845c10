#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/sandbox.h"

namespace zu::test {

// A folder with ODBC initialisation files of its own: they put the trace into that folder, and
// offer the data sources "demo", an SQLite file there, and "small", the small driver of the hook's
// tests.
class TraceSandbox : public TempDirectory {
 public:
  // The settings are further lines of section [ODBC].
  explicit TraceSandbox(const std::string& settings = "") {
    write("odbcinst.ini", "[SQLite3]\nDriver=libsqlite3odbc.so\n");
    write("odbc.ini", "[ODBC]\n" + settings + "\nTraceFile=" + *this / "trace.log" +
                          "\n[demo]\nDriver=SQLite3\nDatabase=" + *this / "demo.db" +
                          "\n[small]\nDriver=" ZU_BUILD_DIR "/lib/libsmall_driver.so\n");
  }

  // What makes another program use those files.
  std::vector<std::string> environment() const {
    return {"ODBCSYSINI=" + path(), "ODBCINI=" + *this / "odbc.ini"};
  }

  std::string trace() const { return readFile(*this / "trace01.log"); }
  std::string sideFile() const { return readFile(*this / "traceINFO.log"); }
};

inline size_t occurrences(std::string_view text, std::string_view wanted) {
  size_t count = 0;
  for (size_t at = text.find(wanted); at != text.npos; at = text.find(wanted, at + 1)) ++count;
  return count;
}

}  // namespace zu::test
