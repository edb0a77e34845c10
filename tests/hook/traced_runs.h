#pragma once

// Runs of a program with and without the hook, and what their traces must show.

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/hook_switch.h"
#include "support/process.h"
#include "support/trace_sandbox.h"

namespace zu::test {

inline Outcome runIn(const TraceSandbox& sandbox, Command command, bool hooked) {
  command.environment = sandbox.environment();
  command.environment.push_back("ASAN_OPTIONS=detect_leaks=0");
  command.environment.push_back(
      "TSAN_OPTIONS=atexit_sleep_ms=0:report_signal_unsafe=0:suppressions=" ZU_SOURCE_DIR
      "/tests/hook/thread_sanitizer.supp");
  if (hooked) {
    for (std::string& setting : hookSwitch()) command.environment.push_back(std::move(setting));
  }
  return run(command);
}

// Runs the program with and without the hook, and gives the output that both must have.
inline std::string runTraced(const TraceSandbox& sandbox, const Command& command) {
  const Outcome plain = runIn(TraceSandbox(), command, false);
  const Outcome traced = runIn(sandbox, command, true);
  EXPECT_EQ(plain.exitCode, 0) << plain.output;
  EXPECT_EQ(traced.exitCode, plain.exitCode);
  EXPECT_EQ(traced.output, plain.output);
  return traced.output;
}

// How often the program called each function.
using Calls = std::vector<std::pair<std::string, size_t>>;

// The blocks that begin so: a block begins a line, or follows the thread that it names.
inline size_t blocks(std::string_view trace, const std::string& beginning) {
  return occurrences(trace, "\n" + beginning) + occurrences(trace, "\t" + beginning);
}

// Each of the program's calls has its two blocks, and there are no others but the side file's
// questions, which are marked.
inline void expectEachCallOnce(const std::string& trace, const Calls& calls) {
  size_t total = 0;
  for (const auto& [name, count] : calls) {
    EXPECT_EQ(blocks(trace, "ENTER " + name + " \n"), count) << name;
    EXPECT_EQ(blocks(trace, "EXIT  " + name + "  with return code "), count) << name;
    total += count;
  }
  const size_t asked = blocks(trace, "ENTER SQLGetInfo  called by ");
  EXPECT_EQ(blocks(trace, "ENTER "), total + asked);
  EXPECT_EQ(blocks(trace, "EXIT  "), total + asked);
}

}  // namespace zu::test
