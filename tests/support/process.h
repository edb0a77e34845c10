#pragma once

// Outside programs, as peers of a test. No shell is involved.

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/sandbox.h"

namespace zu::test {

struct Command {
  std::vector<std::string> arguments;    // the first is looked up in PATH
  std::vector<std::string> environment;  // NAME=value, on top of the test's own
  std::string input;
};

struct Outcome {
  int exitCode;        // 128 and more: ended by a signal
  std::string output;  // standard output and standard error
};

// A running program. If it is still running when the object goes, it is killed.
class Process {
 public:
  explicit Process(const Command& command);
  ~Process();

  std::string outputSoFar() const;
  Outcome wait();

 private:
  TempDirectory streams_;
  pid_t id_ = 0;
};

inline Outcome run(const Command& command) { return Process(command).wait(); }

}  // namespace zu::test
