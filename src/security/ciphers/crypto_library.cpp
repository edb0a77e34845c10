/*
 * Builds the file name of the crypto library from the module name and works out where that file
 * lies. deriveName() comes first, since it fills the name and directory that bind() and locate()
 * read. The search in locate() is needed only after the bare name has failed to load.
 */
#include "security/ciphers/crypto_library.h"

#include <string_view>

#include "foundation/core/module_name.h"
#include "foundation/os/library.h"
#include "foundation/os/path.h"
#include "foundation/os/path_search.h"

namespace zu {
namespace {

constexpr std::string_view kExtension = ".so";

// The characters that are taken from each end of the module's name.
constexpr size_t kTaken = 2;

// A null module name counts as empty.
PathBuffer moduleFileName() {
  PathBuffer file(std::string_view(BZUHINST ? BZUHINST : "").substr(0, kPathSize - 1));
  if (file.view().size() + kExtension.size() < kPathSize) file.append(kExtension);
  return file;
}

}  // namespace

ZuStatus CryptoLibrary::deriveName() {
  char path[kPathSize];
  char baseName[kBaseNameSize];
  char extension[kExtensionSize];
  ZU_TRY(moduleFileName().copyTo(path));
  ZU_TRY(bosParseName(path, baseName, extension, true));

  // Both "zuodbc27" and "zuodbc27r" end up with the stem "zuodbc27", and so share one library.
  std::string_view stem = baseName;
  if (stem.ends_with('r') || stem.ends_with('R')) stem.remove_suffix(1);
  // Two characters are enough, since both ends may overlap: "ab" gives "libabsslab.so".
  if (stem.size() < kTaken) return fail(Message::LibraryNotLoaded, baseName);

  directory_ = PathBuffer(path);
  name_ = PathBuffer("lib").append(stem.substr(0, kTaken)).append("ssl");
  name_.append(stem.substr(stem.size() - kTaken)).append(".").append(extension);
  return ZuStatus::Success;
}

PathBuffer CryptoLibrary::locate() const {
  if (!directory_.empty()) {
    const PathBuffer path = PathBuffer(directory_).append(name_.view());
    // A joined path that would be cut short is not used.
    return path.fits() ? path : name_;
  }
  // A file in the current directory comes back as the bare name, which has been tried.
  char found[kPathSize];
  if (succeeded(bosLocateFile(found, name_.text(), SearchIn::InstallDirectory)) &&
      found != name_.view()) {
    return PathBuffer(found);
  }
  const PathBuffer beside = ownModuleDirectory().append(name_.view());
  return beside.fits() && succeeded(bosLocateFile(nullptr, beside.text(), {})) ? beside : name_;
}

}  // namespace zu
