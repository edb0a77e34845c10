// A query that has been saved reads as it did before, and keeps every section.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/errors/error_keeper.h"
#include "foundation/secrets/scrambler.h"
#include "parser/query/query_file.h"
#include "support.h"

namespace zu::fuzz {
namespace {

// The names of the section headers in a file, sorted, each as often as it comes.
std::vector<std::string> headerNames(std::string_view file) {
  std::vector<std::string> names;
  for (size_t start = 0; start <= file.size();) {
    const size_t end = std::min(file.find('\n', start), file.size());
    std::string_view line = file.substr(start, end - start);
    line = line.substr(0, line.find_last_not_of(" \t\n\v\f\r") + 1);
    if (line.starts_with('[') && line.ends_with(']') && line.size() > 1) {
      names.emplace_back(line.substr(1, line.size() - 2));
    }
    start = end + 1;
  }
  std::ranges::sort(names);
  return names;
}

// What a saved file holds, with the lines after its header descrambled.
std::string savedText(const std::filesystem::path& path, bool scrambled) {
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t body = std::min(text.find('\n'), text.size());
  if (scrambled) {
    decrypt(text.data() + body, text.size() - body, ScrambleMethod::ComplementKeepingLines,
            nullptr);
  }
  return text;
}

// Saving wraps the statement anew, so its white space and semicolons are left out.
std::string substanceOf(ZuQueryFile& query, const std::vector<std::string>& sections) {
  ZuString text;
  require(succeeded(query.getSqlStmt(&text)));
  std::string substance(text);
  std::erase_if(substance, [](char c) { return c == ';' || isBlankLine({&c, 1}); });
  substance += query.dbType();
  substance += '\0' + std::string(query.dbName().value_or("no name"));
  for (const std::string& name : sections) {
    require(succeeded(query.getSectionChunk(name.c_str(), &text)));
    substance += '\0' + name + '\0' + std::string(text);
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

  // The sections that can be asked for by name, which one with a NUL in it cannot.
  const std::vector<std::string> headers = headerNames({reinterpret_cast<const char*>(data), size});
  std::vector<std::string> sections = headers;
  std::erase_if(sections, [](const std::string& name) { return name.find('\0') != name.npos; });
  sections.insert(sections.end(), ZuQueryFile::Sections.begin(), ZuQueryFile::Sections.end());

  // A section is the same before and after the file has been read to its end, which the edits
  // below do. They change only these two.
  std::vector<std::string> unedited = sections;
  std::erase_if(unedited, [](const std::string& name) {
    return name == ZuQueryFile::Sections[toNumber(SectionType::Parameters)] ||
           name == ZuQueryFile::Sections[toNumber(SectionType::Definition)];
  });
  const std::string before = substanceOf(query, unedited);

  ZuArray parameters(Ownership::Owned);
  if (succeeded(query.getParams(&parameters))) static_cast<void>(query.setParams(&parameters));
  ZuString description;
  if (succeeded(query.getDescription(&description))) {
    static_cast<void>(query.setDescription(&description));
  }
  require(substanceOf(query, unedited) == before);

  // Some methods descramble to line breaks in the middle of a line.
  const bool comparable = !query.declaresMethod();
  const std::string edited = substanceOf(query, sections);
  const bool scrambled = size % 2 == 0;
  query.setScrambleOnSave(scrambled);
  if (failed(query.saveToFile(copy.c_str()))) return 0;
  const std::vector<std::string> saved = headerNames(savedText(copy, scrambled));
  require(succeeded(query.openFile(copy.c_str())));
  std::filesystem::remove(copy);
  require(substanceOf(query, sections) == edited || !comparable);
  require(std::ranges::includes(saved, headers) || !comparable);
  return 0;
}

}  // namespace zu::fuzz
