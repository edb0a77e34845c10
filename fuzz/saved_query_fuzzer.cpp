// A query that has been saved reads as it did before.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/errors/error_keeper.h"
#include "parser/query/query_file.h"
#include "support.h"

namespace zu::fuzz {
namespace {

// Saving wraps the statement anew, so its white space and semicolons are left out.
std::string substanceOf(ZuQueryFile& query) {
  ZuString text;
  require(succeeded(query.getSqlStmt(&text)));
  std::string substance(text);
  std::erase_if(substance, [](char c) { return c == ';' || isBlankLine({&c, 1}); });
  substance += query.dbType();
  substance += '\0' + std::string(query.dbName().value_or("no name"));
  // Of two sections of one name, the later counts once it is known.
  require(succeeded(query.getSectionChunk("\n", &text)));
  for (const char* name : ZuQueryFile::Sections) {
    require(succeeded(query.getSectionChunk(name, &text)));
    substance += text.view();
  }
  return substance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("saved_query_fuzzer." + std::to_string(getpid()));
  const ScopedErrorList errors;
  ZuQueryFile query;
  if (failed(query.openFile(MemoryFile(data, size).path()))) return 0;

  ZuArray parameters(Ownership::Owned);
  if (succeeded(query.getParams(&parameters))) static_cast<void>(query.setParams(&parameters));
  ZuString description;
  if (succeeded(query.getDescription(&description))) {
    static_cast<void>(query.setDescription(&description));
  }

  // Some methods descramble to line breaks in the middle of a line.
  const bool comparable = !query.declaresMethod();
  const std::string before = substanceOf(query);
  query.setScrambleOnSave(size % 2 == 0);
  if (failed(query.saveToFile(copy.c_str()))) return 0;
  require(succeeded(query.openFile(copy.c_str())));
  std::filesystem::remove(copy);
  require(substanceOf(query) == before || !comparable);
  return 0;
}

}  // namespace zu::fuzz
