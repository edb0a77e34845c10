#pragma once

#include <string>
#include <vector>

#include "foundation/core/message.h"
#include "foundation/errors/error_keeper.h"
#include "support/status_checks.h"

namespace zu::test {

// With the catalogue closed, the text of a message is its number.
enum class Catalogue { Open, Closed };

// Collects what the calling thread posts until the scope ends.
class ErrorCapture {
 public:
  explicit ErrorCapture(Catalogue catalogue = Catalogue::Open);
  ~ErrorCapture();

  ZuErrorList& list() { return errors_.list(); }
  bool outOfMemory() const { return errors_.list().outOfMemory(); }

  // The stored errors and warnings, followed by Message::OutOfMemory while the list is marked.
  std::vector<Message> numbers() const;

  // The same, and empties the list.
  std::vector<Message> take();

  // Of the last error; empty when there is none. The SQLSTATE is the effective one.
  std::string lastText();
  std::string lastSqlState();

 private:
  ScopedErrorList errors_;
  Catalogue catalogue_;
};

}  // namespace zu::test
