/*
 * Determines the product's install directory and keeps it in a global buffer. The caller's
 * argument comes first, then the environment variable, then the ODBC initialisation files; the
 * winner is trimmed and stored under a lock.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/config/profile.h"
#include "foundation/os/catalogue.h"
#include "foundation/text/copying.h"
#include "foundation/text/trimming.h"

namespace zu {
namespace {

using DirectoryBuffer = char[kInstallDirSize];

// The reference to an array keeps `sizeof directory` the full buffer size. The second file is read
// only if the first yields no characters.
void readFromIniFiles(DirectoryBuffer& directory) {
  constexpr const char* kSection = "ODBC";
  constexpr const char* kKey = "InstallDir";
  if (zuGetProfileString(kSection, kKey, "", directory, sizeof directory, ".odbc.ini") == 0) {
    zuGetPrivateProfileString(kSection, kKey, "", directory, sizeof directory, ".odbcinst.ini");
  }
}

// Without the white space at the end, which is never the first character, and then one '/'.
size_t trimmedLength(const char* directory) {
  if (*directory == 0) return 0;
  // The minimum of 1 keeps the index below in range when the text is all white space. "/opt/zu/ "
  // is trimmed to 8 characters and then, without its '/', to 7.
  const size_t length =
      std::max<size_t>(strRightTrim(directory, std::strlen(directory), zuCPType::Locale), 1);
  return directory[length - 1] == '/' ? length - 1 : length;
}

}  // namespace

constinit char InstallDirLocation[kInstallDirSize] = {};

ZuStatus bosSetInstallDir(const char* directory) {
  const LockGuard guard(CritOpen);
  if (!directory) directory = std::getenv("NK_INSTALLDIR");
  DirectoryBuffer found = {};
  if (directory) {
    strCopy(found, sizeof found, directory);
  } else {
    readFromIniFiles(found);
  }
  strCopy(InstallDirLocation, found, trimmedLength(found));
  return successIf(InstallDirLocation[0] != 0);
}

}  // namespace zu
