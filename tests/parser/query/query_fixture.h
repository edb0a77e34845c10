/*
 * Gives tests a query object in a temporary directory of its own, with short helpers to open a
 * file from text and to read or set its parts. Readers expect success and return plain strings,
 * while the setters and open return the status, so that a test can also demand a failure.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "parser/query/query_file.h"
#include "support/error_capture.h"
#include "support/sandbox.h"

namespace zu::test {

class QueryFixture : public testing::Test {
 protected:
  ZuStatus open(std::string_view content) {
    writeFile(path_, content);
    return query_.openFile(path_.c_str());
  }

  std::string statement() {
    ZuString text;
    EXPECT_OK(query_.getSqlStmt(&text));
    return std::string(text);
  }

  std::string section(const char* name) {
    ZuString text;
    EXPECT_OK(query_.getSectionChunk(name, &text));
    return std::string(text);
  }

  ZuStatus setStatement(std::string_view text) {
    return query_.setSqlStmt(text.data(), text.size());
  }

  ZuStatus setSection(const char* name, std::string_view text) {
    return query_.setHugeSectionChunk(name, text.data(), text.size());
  }

  ZuStatus setDescription(std::string_view text) {
    ZuString description;
    ZU_TRY(description.initialize(text));
    return query_.setDescription(&description);
  }

  ErrorCapture errors_;
  TempDirectory directory_;
  // Points temporary files into the test's directory, where a listing reveals leftovers. It must
  // stand after directory_, whose path it uses, and before query_, so that it is set for the
  // query's whole life.
  ScopedVariable temporaryFiles_{"ZU_TMPDIR", directory_.path()};
  std::string path_ = directory_ / "report.qry";
  ZuQueryFile query_;
};

}  // namespace zu::test
