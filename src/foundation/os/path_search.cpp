/*
 * Looks for a file by trying one candidate path after another until one is a regular file;
 * appendPath, apart from that, grows a ':'-separated list. bosLocateFile makes a Search, whose
 * run() chains its steps with ||, so the first hit ends the search and leaves its path in
 * candidate_. The steps after the first go through in() and tryBelow(), which overwrite
 * candidate_. The install directory is looked up under LocateFileLock, and CritOpen is taken
 * inside that for each reading of the shared text.
 */
#include "foundation/os/path_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/core/critical_section.h"
#include "foundation/core/memory.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/os/catalogue.h"
#include "foundation/os/debug.h"
#include "foundation/os/file_system.h"
#include "foundation/os/path.h"
#include "foundation/text/copy_cut.h"
#include "foundation/text/copying.h"

namespace zu {
namespace {

constexpr char kListSeparator = ':';

constinit ZuCriticalSection LocateFileLock;

// Gives back a copy made under the lock, which stays usable after the lock is released.
PathBuffer knownInstallDirectory() {
  const LockGuard guard(CritOpen);
  return PathBuffer(InstallDirLocation);
}

// An initialisation file that is missing is no concern of the search; lack of memory is.
void findInstallDirectory() {
  bool outOfMemory = false;
  {
    // The outcome leaves this block as a flag, because the list and what it holds end with the
    // block.
    const ScopedErrorList ignored;
    outOfMemory = failed(bosSetInstallDir(nullptr)) && ignored.list().outOfMemory();
  }
  if (outOfMemory) ramAddMemoryError();
}

// Empty when there is none.
PathBuffer installDirectory() {
  const LockGuard guard(LocateFileLock);
  // Test and lookup share one hold of LocateFileLock, so two searches do not run the lookup side
  // by side. A lookup that finds nothing is repeated by the next search.
  if (knownInstallDirectory().empty()) findInstallDirectory();
  return knownInstallDirectory();
}

bool isRegularFile(const PathBuffer& path) {
  // A path that was cut could name some other file, so it is refused before the system is asked.
  return path.fits() && has(bosfattr(path.text()), FileAttribute::Regular);
}

// One search for a name. Each step is true when it has found the file.
class Search {
 public:
  Search(std::string_view name, SearchIn places) : name_(name), places_(places), candidate_(name) {}

  bool run() {
    return isRegularFile(candidate_) ||
           (wants(SearchIn::CurrentDirectory) && inCurrentDirectory()) ||
           (wants(SearchIn::InstallDirectory) && inInstallDirectory()) ||
           (wants(SearchIn::Home) && along("HOME")) ||
           (wants(SearchIn::ProductPath) && (along("ZU") || along("ZULIB"))) ||
           (wants(SearchIn::LibraryPath) && alongLibraryPath()) ||
           (wants(SearchIn::ExecutablePath) && along("PATH"));
  }

  const char* result() const { return candidate_.text(); }

 private:
  bool wants(SearchIn place) const { return has(places_, place); }

  bool inCurrentDirectory() {
    char directory[kPathSize];
    bosgtcwd(directory, false);
    return in(PathBuffer(directory));
  }

  bool inInstallDirectory() {
    PathBuffer directory = installDirectory();
    // The join changes only the local copy, and only after the directory itself has failed:
    // "/opt/x" is tried before "/opt/x/lib".
    return !directory.empty() && (in(directory) || in(directory.join("lib")));
  }

  bool alongLibraryPath() {
    return along("LD_LIBRARY_PATH") || along("LD_RUN_PATH") || in(PathBuffer("/usr/local/lib"));
  }

  bool along(const char* variable) {
    for (std::string_view list = orEmpty(std::getenv(variable)); !list.empty();) {
      const std::string_view directory = list.substr(0, list.find(kListSeparator));
      if (in(PathBuffer(directory))) return true;
      // The separator goes with its entry, but the last entry has none, so the count is capped:
      // "/a:/b" loses 3 bytes, then 2. An empty entry, as in "/a::/b", is passed over by in().
      list.remove_prefix(std::min(directory.size() + 1, list.size()));
    }
    return false;
  }

  bool in(const PathBuffer& directory) {
    if (directory.empty()) return false;
    return tryBelow(directory) ||
           (wants(SearchIn::LibraryPath) && tryBelow(PathBuffer(directory).join("..")));
  }

  bool tryBelow(const PathBuffer& directory) {
    candidate_ = directory;
    candidate_.join(name_);
    debugPrint(DebugArea::LocateFile, "LocateFile: %s\n", candidate_.text());
    return isRegularFile(candidate_);
  }

  std::string_view name_;
  SearchIn places_;
  PathBuffer candidate_;
};

}  // namespace

ZuStatus bosLocateFile(char* path, const char* name, SearchIn places) {
  Search search(orEmpty(name), places);
  const bool found = search.run();
  if (path) strCopy(path, kPathSize, found ? search.result() : "");
  return successIf(found);
}

char* appendPath(char* list, const char* directory) {
  if (!directory) return list;
  const size_t used = list ? std::strlen(list) : 0;
  const size_t added = std::strlen(directory);
  void* block = list;
  // The literal's size is 2, for the separator and the terminator: adding "/b" to "/a:" asks for 3
  // + 2 + 2 = 7 bytes.
  if (failed(ramResize(&block, used + added + sizeof ":"))) return list;
  list = static_cast<char*>(block);
  strCopy(strCopy(list + used, directory, added), &kListSeparator, 1);
  return list;
}

}  // namespace zu
