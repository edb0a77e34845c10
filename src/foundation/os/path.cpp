/*
 * Composes, completes, shortens and splits paths as text; apart from reading or changing the
 * current directory, it does not consult the file system. Results are put together in a PathBuffer
 * or a local array and copied out afterwards, so a buffer can be both input and output. The UTF-16
 * overloads narrow their arguments, call the 8-bit function and widen the results.
 */
#include "foundation/os/path.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/core/posting.h"
#include "foundation/os/debug.h"
#include "foundation/os/name_conversion.h"
#include "foundation/text/copy_cut.h"
#include "foundation/text/copying.h"
#include "foundation/text/trimming.h"

namespace zu {
namespace {

// Where the '/' of "C:/" is.
constexpr size_t kDriveRootPosition = 2;

// Empty when it cannot be read; one that is too long does not fit.
PathBuffer currentDirectory() {
  char directory[PATH_MAX];
  return PathBuffer(getcwd(directory, sizeof directory) ? directory : "");
}

// Without the white space at its end, and without a final '.' that is not part of "..".
std::string_view trimmedName(const char* text) {
  // White space goes first, so that "report. " loses its '.' too and becomes "report".
  std::string_view name(text, strRightTrim(text, std::strlen(text), zuCPType::Locale));
  if (name.ends_with('.') && !name.ends_with("..")) name.remove_suffix(1);
  return name;
}

}  // namespace

void bosgtcwd(char* path, bool addSlash) {
  PathBuffer directory = currentDirectory();
  if (addSlash) directory.join("");
  // A directory that does not fit is given as empty, since a cut one would name a different
  // directory.
  strCopy(path, kPathSize, directory.fits() ? directory.text() : "");
}

ZuStatus bosstcwd(const char* directory) {
  if (directory && chdir(directory) == 0) return ZuStatus::Success;
  return fail(Message::DirectoryNotEntered, directory);
}

ZuStatus bosfpath(char* path, int) {
  // Only the first character decides, and ".." is kept: "../b" in "/home/ann" becomes
  // "/home/ann/../b".
  return *path == '/' ? ZuStatus::Success : currentDirectory().join(path).copyTo(path);
}

ZuStatus boshpath(char* name) {
  const char* home = std::getenv("HOME");
  if (!home) home = std::getenv("ZU");
  return (home ? PathBuffer(home) : currentDirectory()).join(name).copyTo(name);
}

void bosmpath(char* path) {
  const PathBuffer directory = currentDirectory().join("");
  // Counts the characters up to and including the last separator at which both texts still agree,
  // so a partly equal name is not split. In "/home/ann", the path "/home/ann/src/a.c" gives 10 and
  // becomes "src/a.c".
  size_t shared = 0;
  for (size_t i = 0; path[i] != 0 && path[i] == directory.text()[i]; ++i) {
    if (path[i] == ':' || (path[i] == '/' && i != kDriveRootPosition)) shared = i + 1;
  }
  // The two ranges overlap, which memcpy() does not allow; the extra 1 moves the terminator.
  std::memmove(path, path + shared, std::strlen(path + shared) + 1);
}

ZuStatus bospath(char* path, const char* directory, const char* name,
                 const char* defaultExtension) {
  directory = orEmpty(directory);
  name = orEmpty(name);
  defaultExtension = orEmpty(defaultExtension);
  debugPrint(DebugArea::ComposePath, "BOSPATH: dir:%s name:%s default_ext:%s\n", directory, name,
             defaultExtension);

  const std::string_view trimmed = trimmedName(name);
  PathBuffer composed = PathBuffer(directoryPart(trimmed).empty() ? directory : "").join(trimmed);
  // Only the last component is searched, so "v1.2/report" still gets the extension. For directory
  // "/data", name "report." and extension "txt" the result is "/data/report.txt".
  if (*defaultExtension && lastComponent(trimmed).find('.') == std::string_view::npos) {
    composed.append(".").append(defaultExtension);
  }
  // Composed apart from `path`, which is written only after both steps have succeeded.
  char absolute[kPathSize];
  ZU_TRY(composed.copyTo(absolute));
  ZU_TRY(bosfpath(absolute));
  debugPrint(DebugArea::ComposePath, "bospath: after bosfpath path:%s\n", absolute);
  strCopy(path, kPathSize, absolute);
  return ZuStatus::Success;
}

ZuStatus bospath(char16_t* path, const char16_t* directory, const char16_t* name,
                 const char16_t* defaultExtension) {
  NarrowName narrowDirectory(directory);
  NarrowName narrowName(name);
  NarrowName narrowExtension(defaultExtension);
  // A null argument counts as converted and is passed on as null, which the 8-bit function treats
  // as empty.
  ZU_TRY(successIf(narrowDirectory && narrowName && narrowExtension));
  char composed[kPathSize];
  ZU_TRY(bospath(composed, narrowDirectory.text(), narrowName.text(), narrowExtension.text()));
  strCopy(path, composed);
  return ZuStatus::Success;
}

ZuStatus bosParseName(char* path, char* baseName, char* extension, bool reportLongName) {
  const std::string_view file = lastComponent(path);
  const std::string_view base = file.substr(0, file.find('.'));
  // The limit keeps substr() from throwing when there is no '.'. "/data/report.tar.gz" gives the
  // base "report" and the rest "tar.gz", which is cut to "tar".
  const std::string_view rest = file.substr(std::min(base.size() + 1, file.size()));
  strCopy(baseName, kBaseNameSize, base.data(), base.size());
  strCopy(extension, kExtensionSize, rest.data(), rest.size());
  // Has to follow the copies: the three views point into `path`, and this terminator overwrites
  // the first character of the file name.
  path[directoryPart(path).size()] = 0;

  const bool wasCut = base.size() >= kBaseNameSize;
  return wasCut && reportLongName ? fail(Message::FileNameTooLong, baseName) : ZuStatus::Success;
}

ZuStatus bosParseName(char16_t* path, char16_t* baseName, char16_t* extension,
                      bool reportLongName) {
  char directory[kPathSize];
  char narrowBase[kBaseNameSize];
  char narrowExtension[kExtensionSize];
  if (zuGetANSIStrFromUTF16Str(path, directory) == kNotConverted) return ZuStatus::Failure;
  // The results are widened even if this fails, because a base name that is too long is still
  // delivered in its cut form.
  const ZuStatus status = bosParseName(directory, narrowBase, narrowExtension, reportLongName);
  strCopy(path, directory);
  strCopy(baseName, narrowBase);
  strCopy(extension, narrowExtension);
  return status;
}

}  // namespace zu
