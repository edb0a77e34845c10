#include "foundation/config/ini_file_cache.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>

#include "foundation/config/ini_rewrite.h"
#include "foundation/config/ini_syntax.h"
#include "foundation/config/open_attempt.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/posting.h"
#include "foundation/os/debug.h"
#include "foundation/os/environment.h"
#include "foundation/os/file_system.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/odbc_files.h"
#include "foundation/os/system_error.h"
#include "foundation/text/copy_cut.h"

namespace zu {
namespace {

constexpr size_t kLongestValue = 2047;
constexpr size_t kWideValueSize = 511;
constexpr size_t kNumberSize = 20;

// Values stay out of the debug output: they may be passwords.
void debugAccess(DebugArea area, const char* operation, const char* section, const char* key) {
  debugPrint(area, "%s: Section:%s Key:%s\n", operation, orEmpty(section), orEmpty(key));
}

// The names are taken for UTF-8 or, where they are not that, for ISO-8859-1.
size_t listSectionsW(ZuIniFileCache& cache, char16_t* buffer, size_t size) {
  Buffer<char> names;
  if (failed(names.resize(std::min<size_t>(size, INT32_MAX)))) return 0;
  names.truncate(cache.bosGetProfileString(nullptr, nullptr, nullptr, names.data(), names.size()));
  const auto count = static_cast<int32_t>(names.size());
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(buffer, count, &length, names.data(), count, &status);
  if (U_SUCCESS(status)) return static_cast<size_t>(length);
  std::ranges::transform(names, buffer, [](char byte) { return static_cast<uint8_t>(byte); });
  return names.size();
}

size_t readValueW(ZuIniFileCache& cache, const char16_t* section, const char16_t* key,
                  char16_t* buffer, size_t size) {
  NarrowName narrowSection(section);
  NarrowName narrowKey(key);
  if (!key || !narrowSection || !narrowKey) return 0;
  char value[kWideValueSize];
  cache.bosGetProfileString(narrowSection.text(), narrowKey.text(), nullptr, value, sizeof value);
  // The buffer may be its own default.
  const int32_t length = *value ? zuGetUTF16StrFromANSIStr(value, buffer, size) : 0;
  memWipe(value, sizeof value);
  return static_cast<size_t>(std::max(length, 0));
}

}  // namespace

ZuStatus ZuIniFileCache::bosZuIniOpen(const char* name, OpenFlag mode) {
  const LockGuard guard(semaphore_);
  path_ = {};
  content_ = {};
  systemFile_.reset();
  const OdbcFile* odbc = odbcFileCalled(orEmpty(name));
  isOpenedByOdbcName_ = odbc != nullptr;
  const OpenAttempt attempt;
  const ZuStatus loaded = load(orEmpty(name), mode | OpenFlag::LogicalName);
  if (!odbc) return loaded;
  attachSecondFileOf(*odbc);
  if (succeeded(loaded) || !systemFile_ || !bosexist(systemFile_->path_.text())) return loaded;
  // A first file that cannot be read, such as another user's, leaves the second one to answer.
  attempt.withdrawError();
  path_ = odbc->firstPath();
  return ZuStatus::Success;
}

// The second file is read on first use, and so is found even if it is made later.
void ZuIniFileCache::attachSecondFileOf(const OdbcFile& odbc) {
  const PathBuffer secondPath = odbc.secondPath();
  if (secondPath.empty() || !secondPath.fits() || secondPath.view() == path_.view()) return;
  systemFile_ = std::make_unique<ZuIniFileCache>();
  if (systemFile_) systemFile_->path_ = secondPath;
}

// Opened for reading only: a write opens the file for itself.
ZuStatus ZuIniFileCache::load(const char* name, OpenFlag flags) {
  debugPrint(DebugArea::IniOpen, "ZuIniOpen: File:%s \n", name);
  const OpenAttempt attempt;
  char path[kPathSize];
  int descriptor = kNoFile;
  if (succeeded(PathBuffer(name).copyTo(path)) &&
      succeeded(bosFileOpen(path, flags, &descriptor))) {
    const FileDescriptor file(descriptor);
    const int error = content_.readBetweenWrites(descriptor);
    if (error == 0) {
      path_ = PathBuffer(path);
      debugPrint(DebugArea::IniOpen, "ZuIniOpen: File:%s FileSize %zu\n", path,
                 content_.text().size());
      return ZuStatus::Success;
    }
    bosMapError(error, path);
  }
  if (!content_.loaded() && attempt.excuseAbsentOdbcinst(name)) {
    // Where it is known, the path lets the list find this cache again, and the file appear later.
    path_ = kOdbcinstFile.firstPath();
    return ZuStatus::Success;
  }
  attempt.turnErrorIntoWarning();
  return ZuStatus::Failure;
}

void ZuIniFileCache::Close() {
  const LockGuard guard(semaphore_);
  path_ = {};
  content_ = {};
}

ZuStatus ZuIniFileCache::proFileSync() {
  const LockGuard guard(semaphore_);
  return refresh();
}

ZuStatus ZuIniFileCache::refresh() {
  struct stat status;
  if (stat(path_.text(), &status) != 0) return ZuStatus::Failure;
  if (FileStamp(status) == content_.stamp()) return ZuStatus::Success;
  return load(path_.text(), OpenFlag::ReadOnly);
}

size_t ZuIniFileCache::bosGetProfileString(const char* section, const char* key,
                                           const char* fallback, char* buffer, size_t size,
                                           KeyCase keyCase) {
  debugAccess(DebugArea::IniRead, "GetProfileString", section, key);
  if (!buffer) return 0;
  const LockGuard guard(semaphore_);
  const bool isReadable = succeeded(refresh());
  if (!section && systemFile_) {
    const std::string_view text = content_.text();
    return systemFile_->listSectionsBeyond(isReadable ? &text : nullptr, fallback, buffer, size);
  }
  const auto found = isReadable && section ? findSection(content_.text(), section) : std::nullopt;
  if (!found && section && systemFile_) {
    const OpenAttempt attempt;  // the first file decides whether a read is worth a warning
    const size_t length =
        systemFile_->bosGetProfileString(section, key, fallback, buffer, size, keyCase);
    attempt.withdrawError();
    return length;
  }
  if (!isReadable) return zustrlcpy(buffer, fallback, size);
  if (!section) return listSections(content_.text(), buffer, size);

  const KeyRules rules{keyCase};
  if (found && !key) return listKeys(*found, rules, buffer, size);
  const auto entry = found ? found->find(key, rules) : std::nullopt;
  if (!entry) return zustrlcpy(buffer, fallback, size);

  const std::string_view value = entry->value.substr(0, kLongestValue);
  copyCut(value, buffer, size);
  return std::min(value.size(), size);
}

size_t ZuIniFileCache::bosGetProfileStringW(const char16_t* section, const char16_t* key,
                                            const char16_t* fallback, char16_t* buffer,
                                            size_t size) {
  if (!buffer || size == 0) return 0;
  const size_t length =
      section ? readValueW(*this, section, key, buffer, size) : listSectionsW(*this, buffer, size);
  return length > 0 ? length : copyCut(orEmpty(fallback), buffer, size);
}

uint32_t ZuIniFileCache::bosGetProfileInt(const char* section, const char* key, uint32_t fallback) {
  if (!section || !key) return fallback;
  char value[kNumberSize];
  const size_t length = bosGetProfileString(section, key, nullptr, value, sizeof value);
  uint32_t number = fallback;
  std::from_chars(value, value + length, number);
  return number;
}

size_t ZuIniFileCache::bosGetProfileSection(const char* section, char* buffer, size_t size) {
  debugPrint(DebugArea::IniRead, "GetProfileSection: Section:%s\n", orEmpty(section));
  return bosGetProfileString(orEmpty(section), nullptr, nullptr, buffer, size);
}

bool ZuIniFileCache::bosPutProfileString(const char* section, const char* key, const char* value) {
  debugAccess(DebugArea::IniWrite, "PutProfileString", section, key);
  const PathBuffer file = path();
  if (file.empty()) return succeeded(fail(Message::IniFileNotOpen));
  // Without the semaphore, whose holder may be waiting for the file's lock.
  if (failed(rewriteIniFile(file.text(), {section, key, value}))) return false;
  const LockGuard guard(semaphore_);
  content_.forgetStamp();
  static_cast<void>(refresh());
  return true;
}

ZuStatus ZuIniFileCache::getSection(const char* header, const char** start, const char** end) {
  const LockGuard guard(semaphore_);
  return locateSection(content_.text(), header, start, end);
}

ZuStatus ZuIniFileCache::getEntry(const char* key, const char** cursor, const char** valueStart,
                                  const char** valueEnd, KeyCase keyCase) {
  return locateEntry(key, {keyCase}, cursor, valueStart, valueEnd);
}

int64_t ZuIniFileCache::incrementUseCount() {
  const LockGuard guard(semaphore_);
  return ++useCount_;
}

int64_t ZuIniFileCache::decrementUseCount() {
  const LockGuard guard(semaphore_);
  return --useCount_;
}

bool ZuIniFileCache::hasPath(std::string_view path) {
  const LockGuard guard(semaphore_);
  return path_.view() == path;
}

size_t ZuIniFileCache::listSectionsBeyond(const std::string_view* listed, const char* fallback,
                                          char* buffer, size_t size) {
  const OpenAttempt attempt;
  const LockGuard guard(semaphore_);
  const bool isReadable = succeeded(refresh());
  attempt.withdrawError();
  if (!isReadable && !listed) return zustrlcpy(buffer, fallback, size);
  return listSections({listed ? *listed : "", isReadable ? content_.text() : ""}, buffer, size);
}

PathBuffer ZuIniFileCache::path() {
  const LockGuard guard(semaphore_);
  return path_;
}

}  // namespace zu
