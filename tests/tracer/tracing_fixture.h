#pragma once

#include <gmock/gmock.h>

#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>

#include "support/trace_sandbox.h"
#include "tracer/entry_points.h"
#include "tracer/options.h"

namespace zu::test {

// An address that must not be read.
template <typename T = void>
T* token(uintptr_t value = 0x10) {
  return reinterpret_cast<T*>(value);
}

inline SQLCHAR* narrow(const char* text) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

inline SQLWCHAR* wide(const char16_t* text) {
  return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text));
}

inline std::string shown(const void* pointer) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%08" PRIxPTR, reinterpret_cast<uintptr_t>(pointer));
  return text;
}

// Traces this process into a sandbox, with wide text as UTF-16.
class TracingTest : public testing::Test {
 protected:
  TracingTest() {
    configure("");
    nkSetTraceLevel(0);
    nkSetAppUnicodeType(SQL_NK_CP_UTF16);
  }

  ~TracingTest() override { TraceCloseLogFile(); }

  void configure(const std::string& settings) {
    TraceCloseLogFile();
    ini_.reset();
    sandbox_.emplace(settings);
    ini_.emplace("ODBCINI", *sandbox_ / "odbc.ini");
    // Only a write makes the installer library forget the settings that it has read.
    SQLWritePrivateProfileString("Test", "Fresh", "1", "odbc.ini");
  }

  // Closes the trace and reads it.
  std::string trace() {
    TraceCloseLogFile();
    return sandbox_->trace();
  }

  // Returns from a call, and gives what its EXIT block shows for an argument, without the type.
  std::string exitValue(int16_t handle, size_t index, SQLRETURN result = SQL_SUCCESS) {
    TraceReturn(handle, result);
    const std::string text = trace();
    size_t start = text.rfind("\nEXIT ");
    for (size_t i = 0; i <= index; ++i) start = text.find("\t\t", start) + 2;
    start += std::string("SQLSMALLINT *      ").size();
    return text.substr(start, text.find("\t\t", start) - start);
  }

  // The same, without the pointer that the line starts with.
  std::string exitTarget(int16_t handle, size_t index, SQLRETURN result = SQL_SUCCESS) {
    const std::string value = exitValue(handle, index, result);
    return value.substr(value.find_first_of(" \n", 1));
  }

  std::optional<TraceSandbox> sandbox_;

 private:
  std::optional<ScopedVariable> ini_;
};

}  // namespace zu::test
