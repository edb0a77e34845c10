// The input is a line each for a section, a key and a value, and then an initialisation file.
// Reading stays within its buffers; what is written reads back, and changes no other setting.

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "foundation/config/ini_file_cache.h"
#include "foundation/config/load_time_ini.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/os/file_system.h"
#include "foundation/text/ascii.h"
#include "support.h"

namespace zu::fuzz {
namespace {

using Name = std::pair<std::string, std::string>;  // section and key, in lower case
using Settings = std::map<Name, std::string>;

// Less than the longest value that is read whole.
constexpr size_t kLargestInput = 2000;

std::string takeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return std::string(line.substr(0, line.find('\0')));
}

std::string lowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), toAsciiLower<char>);
  return text;
}

// A file that can be replaced, as a MemoryFile cannot.
class IniFile {
 public:
  explicit IniFile(std::string_view text) {
    int descriptor = kNoFile;
    require(succeeded(bosFileOpen(path_, OpenFlag::Temporary, &descriptor)));
    require(succeeded(bosFileWrite(FileDescriptor(descriptor).get(), 0, text.data(), text.size())));
    require(succeeded(cache_.bosZuIniOpen(path_, OpenFlag::ReadOnly)));
  }
  ~IniFile() { require(succeeded(bosFileDelete(path_))); }

  ZuIniFileCache* operator->() { return &cache_; }

  std::string read(const char* section, const char* key) {
    char buffer[2 * kLargestInput];
    return {buffer, cache_.bosGetProfileString(section, key, nullptr, buffer, sizeof buffer)};
  }

  Settings settings() {
    Settings all;
    const std::string sections = read(nullptr, nullptr);
    for (const char* section = sections.c_str(); *section; section += std::strlen(section) + 1) {
      const std::string keys = read(section, nullptr);
      for (const char* key = keys.c_str(); *key; key += std::strlen(key) + 1) {
        all[{lowerCase(section), lowerCase(key)}] = read(section, key);
      }
    }
    return all;
  }

 private:
  char path_[kPathSize];
  ZuIniFileCache cache_;
};

void readIntoSmallBuffers(IniFile& file, std::string_view text, const char* section,
                          const char* key) {
  const size_t size = text.size() % 8 + 1;
  std::vector<char> narrow(size);
  std::vector<char16_t> wide(size);
  for (const char* wanted : {key, static_cast<const char*>(nullptr)}) {
    require(file->bosGetProfileString(section, wanted, key, narrow.data(), size) <= size);
    require(ucnvNWGetProfileString(text.data(), text.size(), section, wanted, key, narrow.data(),
                                   size) <= size);
  }
  require(file->bosGetProfileStringW(nullptr, nullptr, nullptr, wide.data(), size) <= size);
  file->bosGetProfileInt(section, key, 0);
}

// The syntax has no way to say an empty name, or a value that begins with a blank or '='. A key
// that it cannot say is refused.
bool canBeSaid(const std::string& section, const std::string& key, const std::string& value) {
  return !section.empty() && !key.empty() && value.find_first_of(" \t=") != 0;
}

}  // namespace

// On a disk, waiting for each write would take nearly all the time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return setenv("ZU_TMPDIR", "/dev/shm", /*replace=*/0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kLargestInput) return -1;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string section = takeLine(text);
  const std::string key = takeLine(text);
  const std::string value = takeLine(text);

  ScopedErrorList errors;
  IniFile file(text);
  readIntoSmallBuffers(file, text, section.c_str(), key.c_str());

  Settings expected = file.settings();
  const bool written = file->bosPutProfileString(section.c_str(), key.c_str(), value.c_str());
  require(written == (errors.list().errorCount() == 0));
  if (!written) require(file.settings() == expected);
  if (!written || !canBeSaid(section, key, value)) return 0;

  const Name name(lowerCase(section), lowerCase(key));
  expected[name] = value;
  require(file.settings() == expected);

  require(file->bosPutProfileString(section.c_str(), key.c_str(), nullptr));
  expected.erase(name);
  require(file.settings() == expected);
  return 0;
}

}  // namespace zu::fuzz
