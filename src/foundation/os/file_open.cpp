#include <fcntl.h>

#include <cstdlib>
#include <initializer_list>

#include "foundation/os/debug.h"
#include "foundation/os/file.h"
#include "foundation/os/file_system.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/odbc_files.h"
#include "foundation/os/path_search.h"
#include "foundation/os/record_lock.h"
#include "foundation/os/system_error.h"
#include "foundation/os/system_open.h"
#include "foundation/text/copy_cut.h"

namespace zu {
namespace {

// What a logical name stands for. The ODBC files are where the driver manager looks (odbc_files.h),
// and the first must exist but for a read, which takes the second instead. The others are in $HOME
// if they exist there, or else where the environment says.
struct LogicalFile {
  enum Kind { None, Odbc, Defaults } kind = None;
  const char* fromEnvironment = nullptr;
  const OdbcFile* odbc = nullptr;
};

LogicalFile logicalFile(const char* name) {
  if (const OdbcFile* file = odbcFileCalled(name)) return {LogicalFile::Odbc, nullptr, file};
  const std::string_view exact(name);
  if (exact == ".zulib.ini") return {LogicalFile::Defaults, std::getenv("ZULIB_INI")};
  if (exact == ".system.defaults") return {LogicalFile::Defaults, std::getenv("ZU_SYSTEM_INI")};
  return {};
}

bool exists(const PathBuffer& path) { return path.fits() && bosexist(path.text()); }

bool onlyReads(OpenFlag flags) {
  return !has(flags, OpenFlag::Create | OpenFlag::ReadWrite | OpenFlag::CreateIfMissing |
                         OpenFlag::Truncate | OpenFlag::Append);
}

PathBuffer pathOf(const LogicalFile& logical, const char* name) {
  if (logical.odbc) return logical.odbc->firstPath();
  PathBuffer path = PathBuffer(orEmpty(std::getenv("HOME"))).join(name);
  return logical.fromEnvironment && !exists(path) ? PathBuffer(logical.fromEnvironment) : path;
}

// Replaces the name by the path that it stands for, if that is another.
ZuStatus resolveName(char* name, OpenFlag flags) {
  const LogicalFile logical = has(flags, OpenFlag::LogicalName) ? logicalFile(name) : LogicalFile{};
  if (logical.kind == LogicalFile::None && !has(flags, OpenFlag::InHome)) return ZuStatus::Success;

  debugPrint(DebugArea::FileOpen, "bosfopen: Replacing %s ", name);
  PathBuffer path = pathOf(logical, name);
  ZU_TRY(path.check());
  if (logical.odbc && !exists(path)) {
    const PathBuffer second = logical.odbc->secondPath();
    if (!onlyReads(flags) || !exists(second)) return failWithSystemError(ENOENT, path.text());
    path = second;
  }
  debugPrint(DebugArea::FileOpen, "with %s\n", path.text());
  return path.copyTo(name);
}

int systemFlags(OpenFlag flags) {
  const auto when = [flags](OpenFlag flag, int bits) { return has(flags, flag) ? bits : 0; };
  if (has(flags, OpenFlag::Create)) {
    return O_RDWR | O_CREAT | when(OpenFlag::Exclusive, O_EXCL) | when(OpenFlag::Truncate, O_TRUNC);
  }
  return (has(flags, OpenFlag::ReadWrite) ? O_RDWR : O_RDONLY) | when(OpenFlag::Append, O_APPEND);
}

// In a shared directory such as /tmp, the system may refuse O_CREAT for another user's file.
int openOrCreate(const PathBuffer& path, OpenFlag flags) {
  const int opened = systemOpen(path, systemFlags(flags));
  const bool create = opened == -1 && errno == ENOENT && has(flags, OpenFlag::CreateIfMissing);
  return create ? systemOpen(path, systemFlags(flags) | O_CREAT) : opened;
}

RecordLock requiredLock(OpenFlag flags) {
  if (has(flags, OpenFlag::WriteLock) && has(flags, OpenFlag::ReadWrite)) return RecordLock::Write;
  if (has(flags, OpenFlag::ReadLock) && !has(flags, OpenFlag::NoReadLock)) return RecordLock::Read;
  return RecordLock::None;
}

ZuStatus finishCreating(int created, const char* name, int* file) {
  ZU_TRY(checkSystemCall(created, name));
  setRecordLock(created, RecordLock::Read, kLockedByte, 1);
  *file = created;
  return ZuStatus::Success;
}

ZuStatus openTemporary(char* name, int* file) {
  PathBuffer path;
  const int created = createTemporaryFile(&path);
  debugPrint(DebugArea::FileOpen, "bosfopen: Temp File %s ", path.text());
  ZU_TRY(finishCreating(created, path.text(), file));
  return path.copyTo(name);
}

int openOrSearch(const char* name, OpenFlag flags) {
  const int opened = openOrCreate(PathBuffer(name), flags);
  if (opened != -1 || !has(flags, OpenFlag::SearchPath)) return opened;

  const int reason = errno;
  char found[kPathSize];
  if (succeeded(bosLocateFile(found, name, SearchIn::ExecutablePath))) {
    return systemOpen(PathBuffer(found), systemFlags(flags));
  }
  errno = reason;
  return -1;
}

ZuStatus openAndLock(const char* name, OpenFlag flags, int* file) {
  FileDescriptor opened(openOrSearch(name, flags));
  ZU_TRY(checkSystemCall(opened.get(), name));
  const RecordLock lock = requiredLock(flags);
  if (lock != RecordLock::None && !setRecordLock(opened.get(), lock, kLockedByte, 1)) {
    return failWithSystemError(errno, name);
  }
  *file = opened.release();
  return ZuStatus::Success;
}

}  // namespace

ZuStatus bosFileOpen(char* name, OpenFlag flags, int* file) {
  *file = kNoFile;
  if (!name) return failWithSystemError(ENOENT);
  if (has(flags, OpenFlag::Temporary | OpenFlag::TemporaryAlias)) {
    // The buffer is only for the result, and need not hold a text.
    debugPrint(DebugArea::FileOpen, "bosfopen - File:%s\n", "");
    return openTemporary(name, file);
  }

  debugPrint(DebugArea::FileOpen, "bosfopen - File:%s\n", name);
  ZU_TRY(resolveName(name, flags));
  if (has(flags, OpenFlag::Create)) {
    return finishCreating(systemOpen(PathBuffer(name), systemFlags(flags)), name, file);
  }
  return has(flags, OpenFlag::ResolveOnly) ? PathBuffer(name).check()
                                           : openAndLock(name, flags, file);
}

ZuStatus bosFileOpen(const char16_t* name, OpenFlag flags, int* file) {
  *file = kNoFile;
  NarrowName narrow(name);
  return narrow ? bosFileOpen(narrow.text(), flags, file) : ZuStatus::Failure;
}

ZuStatus FileDescriptor::open(const char* name, OpenFlag flags) {
  *this = {};
  char path[kPathSize];
  ZU_TRY(PathBuffer(orEmpty(name)).copyTo(path));
  return bosFileOpen(path, flags, &file_);
}

}  // namespace zu
