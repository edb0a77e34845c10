#include <gtest/gtest.h>

#include "foundation/core/module_name.h"
#include "support/process.h"
#include "support/trace_sandbox.h"

namespace zu {
namespace {

TEST(Unloading, HundredRoundsLeaveNoCrashAndNoDescriptor) {
  const test::TraceSandbox sandbox("IANAAppCodePage=106\nInstallDir=" ZU_BUILD_DIR);
  const test::Outcome outcome =
      test::run({{ZU_BUILD_DIR "/bin/unloading_host", ZU_BUILD_DIR "/lib/libunloaded_driver.so",
                  std::string(ZU_BUILD_DIR "/lib/") + BASEHINST + ".so"},
                 sandbox.environment()});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  // The last round leaves it to the unloading to close the trace.
  EXPECT_EQ(test::occurrences(sandbox.trace(), "SQLDisconnect"), 2U);
}

}  // namespace
}  // namespace zu
