#pragma once

// Files and environment variables that a test has to itself.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zu::test {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

// How many descriptors the process has open.
size_t openDescriptorCount();

// A new, empty folder that goes away with all that is in it.
class TempDirectory {
 public:
  TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  ~TempDirectory();

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + '/' + std::string(name); }

  // Creates a file, and the folders that lead to it, and gives its path.
  std::string write(std::string_view name, std::string_view content) const;

  // The names in the folder, sorted.
  std::vector<std::string> list() const;

 private:
  std::string path_;
};

// Sets an environment variable, or removes it, until the scope ends.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::optional<std::string>& value);
  ScopedVariable(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  void set(const std::optional<std::string>& value) const;

  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace zu::test
