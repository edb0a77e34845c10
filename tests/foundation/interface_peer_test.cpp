// What the built library asks of the process that loads it, and which names it brings along.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/core/module_name.h"
#include "support/process.h"

namespace zu {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Lines = std::vector<std::string>;

Lines inspectLibrary(Lines command) {
  command.push_back(std::string(ZU_BUILD_DIR "/lib/") + BASEHINST + ".so");
  const test::Outcome outcome = test::run({command});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  Lines lines;
  std::istringstream output(outcome.output);
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  return lines;
}

Lines symbols(const char* which) { return inspectLibrary({"nm", "--dynamic", "-j", which}); }

// The lines that match the pattern, save those that match what is allowed.
Lines matching(Lines lines, const char* pattern, const char* allowed = "^$") {
  const testing::Matcher<std::string> wanted =
      AllOf(ContainsRegex(pattern), Not(ContainsRegex(allowed)));
  std::erase_if(lines, [&](const std::string& line) { return !wanted.Matches(line); });
  return lines;
}

TEST(LibraryInterface, ImportsNoThrowingNewAndNoExceptionMachinery) {
  const Lines imports = symbols("--undefined-only");
  EXPECT_THAT(imports, Contains(StartsWith("malloc")));
  EXPECT_THAT(matching(imports, "^_Zn[wa]", "nothrow"), IsEmpty());
  EXPECT_THAT(matching(imports, "^__cxa_.*(throw|catch|exception)|^_Unwind_|personality"),
              IsEmpty());
  // Allowed is only the bounds check in string_view::substr, which only a bug of ours can trip.
  EXPECT_THAT(matching(imports, "__throw_", "out_of_range_fmt"), IsEmpty());
}

TEST(LibraryInterface, LinksNeitherOpenSslNorGssApi) {
  const Lines needed = matching(inspectLibrary({"readelf", "--dynamic"}), "NEEDED");
  EXPECT_THAT(needed, Contains(HasSubstr("libicuuc")));
  EXPECT_THAT(matching(needed, "libssl|libcrypto|gssapi|krb5"), IsEmpty());
  EXPECT_THAT(matching(symbols("--undefined-only"), "^(SSL|EVP|BIO|X509|ERR|gss|krb5)_"),
              IsEmpty());
}

TEST(LibraryInterface, ExportsNoCppNameOutsideItsNamespace) {
  const Lines exports = symbols("--defined-only");
  EXPECT_THAT(exports, Contains(StartsWith("_ZN2zu")));
  // Before the namespace may come the marks of a vtable, type information, a thunk, a guard
  // variable or a local static, and after its N those of a const or reference member.
  EXPECT_THAT(matching(exports, "^_Z", "^_Z(T[VTISHW]|T[chv][hvn0-9_]+|GV)?Z?N[KRO]*2zu"),
              IsEmpty());
}

}  // namespace
}  // namespace zu
