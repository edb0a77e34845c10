/*
 * Gives tests files, a temporary folder and environment variables whose changes are undone by
 * destructors. Folder and variable are changed for the whole process, so scopes on the same
 * variable must end in reverse order.
 */
#include "support/sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zu::test {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ostringstream content;
  // A file that cannot be opened reads as an empty string, with no error.
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

void writeFile(const fs::path& path, std::string_view content) {
  // The flush brings a failed write to light here, while the stream's state can still be tested.
  if (!(std::ofstream(path, std::ios::binary) << content << std::flush)) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

size_t openDescriptorCount() {
  // The iteration itself holds a descriptor on the folder, which is counted too, so compare two
  // counts rather than trust one.
  return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

TempDirectory::TempDirectory() : path_(fs::temp_directory_path() / "zuodbc-XXXXXX") {
  // mkdtemp replaces the six X in place, so path_ holds the real name afterwards.
  if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
}

TempDirectory::~TempDirectory() {
  // The overload with an error code keeps the destructor from throwing.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDirectory::write(std::string_view name, std::string_view content) const {
  const fs::path file = *this / name;
  fs::create_directories(file.parent_path());
  writeFile(file, content);
  return file;
}

std::vector<std::string> TempDirectory::list() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // A variable that was not set leaves previous_ without a value, and the destructor then removes
  // the variable instead of setting it to an empty text.
  if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
  set(value);
}

ScopedVariable::~ScopedVariable() { set(previous_); }

void ScopedVariable::set(const std::optional<std::string>& value) const {
  if (value) {
    setenv(name_.c_str(), value->c_str(), /*replace=*/1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace zu::test
