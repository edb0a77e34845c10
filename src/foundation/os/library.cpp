/*
 * Builds a shared library's file name, searches for it and opens it with dlopen. It also remembers
 * at load time which file this code itself came from, so that the module's directory can be given
 * later. A library that is not found leaves only debug output, while one that is found but does
 * not load posts an error with the loader's reason.
 */
#include "foundation/os/library.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/core/posting.h"
#include "foundation/os/debug.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/path.h"
#include "foundation/os/path_search.h"
#include "foundation/text/copy_cut.h"
#include "foundation/text/trimming.h"

namespace zu {
namespace {

constexpr std::string_view kVersionSuffix = "27";
constexpr std::string_view kExtension = ".so";

// Its address lies in this module, which is how dladdr() finds the module's file. Constant
// initialisation matters: no later initialiser can overwrite what the load-time function has
// stored.
constinit PathBuffer ownFile;

// At load, because the loader may know us by a relative name, and the program may change directory.
__attribute__((constructor)) void rememberOwnFile() {
  Dl_info module{};
  if (dladdr(&ownFile, &module) == 0 || !module.dli_fname) return;
  char directory[kPathSize] = "";
  // The added '/' lets a relative name be appended directly; an absolute one is appended to an
  // empty text.
  if (*module.dli_fname != '/') bosgtcwd(directory, true);
  ownFile = PathBuffer(directory).append(module.dli_fname);
}

void* loadFound(const char* path) {
  debugPrint(DebugArea::LoadLibrary, "LoadLibrary: Found library %s.\n", path);
  // RTLD_NOW resolves the symbols here, so an undefined one is reported as a load error instead of
  // ending the program at a later call.
  if (void* library = dlopen(path, RTLD_NOW)) return library;

  // A copy: posting may use the loader, which then drops its text.
  const PathBuffer reason(orEmpty(dlerror()));
  addError(Message::SharedLibraryError) << path << reason.text();
  debugPrint(DebugArea::LoadLibrary, "Unable to open Shared Library:%s\n", path);
  debugPrint(DebugArea::LoadLibrary, "Loader Error: %s\n", reason.text());
  return nullptr;
}

}  // namespace

ZuStatus bosdllname(char* name) { return PathBuffer(name).append(kVersionSuffix).copyTo(name); }

void* bosLoadLibrary(const char* baseName, bool addVersion) {
  if (!baseName) return nullptr;
  PathBuffer name(
      {baseName, strRightTrimBlanks(baseName, std::strlen(baseName), zuCPType::Locale)});
  if (addVersion) name.append(kVersionSuffix);
  // The suffix is looked for anywhere in the name, so "libx.so.1" stays as it is. The version has
  // been added by now: "abc " with `addVersion` becomes "abc27.so".
  if (name.view().find(kExtension) == std::string_view::npos) name.append(kExtension);
  if (failed(name.check())) return nullptr;

  debugPrint(DebugArea::LoadLibrary, "LoadLibrary: Searching for %s.\n", name.text());
  char path[kPathSize];
  if (succeeded(bosLocateFile(path, name.text(), SearchIn::ProductPath | SearchIn::LibraryPath))) {
    return loadFound(path);
  }
  debugPrint(DebugArea::LoadLibrary, "Unable to open Shared Library: %s\n", name.text());
  return nullptr;
}

void* bosLoadLibrary(const char16_t* baseName, bool addVersion) {
  NarrowName narrow(baseName);
  return narrow ? bosLoadLibrary(narrow.text(), addVersion) : nullptr;
}

PathBuffer ownModuleDirectory() {
  char file[PATH_MAX];
  // realpath() follows symbolic links, so the result is the directory of the real file and not
  // that of a link to it.
  if (!ownFile.fits() || !realpath(ownFile.text(), file)) return {};
  return PathBuffer(directoryPart(file));
}

}  // namespace zu
