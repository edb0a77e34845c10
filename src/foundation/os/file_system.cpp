/*
 * Queries, probes, truncates, deletes and renames files by name, on top of stat, truncate, link
 * and unlink. The static helpers leave errno as the system call set it, and callers read it right
 * after a failure to tell a missing file from other errors. UTF-16 names are narrowed first and
 * then take the same path as 8-bit ones; a name that cannot be narrowed fails before the file
 * system is touched.
 */
#include "foundation/os/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "foundation/core/posting.h"
#include "foundation/core/retry.h"
#include "foundation/os/debug.h"
#include "foundation/os/file.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/system_error.h"
#include "foundation/os/system_open.h"
#include "foundation/text/copy_cut.h"

namespace zu {
namespace {

// No file has the empty name, so that a null name fails as a missing file does.
bool query(const char* name, struct stat* status) {
  return retryInterrupted([&] { return stat(orEmpty(name), status); }) == 0;
}

bool removeName(const char* name) {
  return retryInterrupted([&] { return unlink(orEmpty(name)); }) == 0;
}

// Picks a single write bit, as the permission check does: an owner whose own bit is clear counts
// as unable to write even if the group or others may. With mode 0464 the owner gets S_IWUSR, which
// is clear, so the file is reported as ReadOnly.
mode_t ownWriteBit(const struct stat& status) {
  if (status.st_uid == getuid()) return S_IWUSR;
  return status.st_gid == getgid() ? S_IWGRP : S_IWOTH;
}

}  // namespace

FileAttribute bosfattr(const char* name) {
  if (std::strcmp(orEmpty(name), "..") == 0) return FileAttribute::Directory;
  struct stat status {};
  if (!query(name, &status)) {
    return errno == ENOENT ? FileAttribute::NotFound : FileAttribute::QueryFailed;
  }
  if (S_ISDIR(status.st_mode)) return FileAttribute::Directory;
  if (!S_ISREG(status.st_mode)) return FileAttribute::Special;
  return status.st_mode & ownWriteBit(status) ? FileAttribute::Regular
                                              : FileAttribute::Regular | FileAttribute::ReadOnly;
}

bool bosexist(const char* name) {
  debugPrint(DebugArea::FileExists, "bosexist: Name=%s ", orEmpty(name));
  // A read-only file carries Regular and ReadOnly together, so the flag is tested rather than the
  // whole value compared.
  const bool exists = has(bosfattr(name), FileAttribute::Regular);
  debugPrint(DebugArea::FileExists, " exists: %d\n", exists);
  return exists;
}

bool bosexist(const char16_t* name) {
  NarrowName narrow(name);
  return narrow && bosexist(narrow.text());
}

bool bosftest(const char* path) {
  const PathBuffer probe = PathBuffer(directoryPart(orEmpty(path))).append("$$$zu$$$.$zu");
  // O_EXCL makes the probe fail if its name is already taken, so removeName() below only removes a
  // file created here. The temporary descriptor is closed at the end of this statement, before the
  // removal.
  const bool created = FileDescriptor(systemOpen(probe, O_RDWR | O_CREAT | O_EXCL)).isOpen();
  return created && removeName(probe.text());
}

ZuStatus bosFileDateSize(const char* name, uint32_t* date, uint32_t* size) {
  struct stat status {};
  if (!query(name, &status)) return ZuStatus::Failure;
  *date = static_cast<uint32_t>(status.st_mtime);
  *size = static_cast<uint32_t>(status.st_size);
  return ZuStatus::Success;
}

ZuStatus bosFileDateSize(const char16_t* name, uint32_t* date, uint32_t* size) {
  NarrowName narrow(name);
  return narrow ? bosFileDateSize(narrow.text(), date, size) : ZuStatus::Failure;
}

ZuStatus bosFileSize(const char16_t* name, int64_t* size) {
  NarrowName narrow(name);
  struct stat status {};
  if (!narrow || !query(narrow.text(), &status)) return ZuStatus::Failure;
  *size = status.st_size;
  return ZuStatus::Success;
}

ZuStatus bosFileTruncate(const char* name, uint32_t length) {
  // truncate() also lengthens: a file shorter than `length` is filled up with zero bytes.
  return checkSystemCall(retryInterrupted([&] { return truncate(orEmpty(name), length); }), name);
}

ZuStatus bosFileDelete(const char* name) {
  if (removeName(name) || errno == ENOENT) return ZuStatus::Success;
  return fail(Message::FileNotDeleted, name);
}

ZuStatus bosFileDelete(const char16_t* name) {
  NarrowName narrow(name);
  return narrow ? bosFileDelete(narrow.text()) : ZuStatus::Failure;
}

ZuStatus bosrname(const char* oldName, const char* newName) {
  // link() fails when the new name exists, whereas rename() would silently replace that file. Both
  // names must be on one file system.
  if (retryInterrupted([&] { return link(orEmpty(oldName), orEmpty(newName)); }) == 0) {
    // ENOENT means that the old name has gone in the meantime, which is the wanted result. On
    // other errors the new link is taken back, so that the file does not keep two names.
    if (removeName(oldName) || errno == ENOENT) return ZuStatus::Success;
    removeName(newName);
  }
  return fail(Message::FileNotRenamed, oldName, newName);
}

ZuStatus bosrname(const char16_t* oldName, const char16_t* newName) {
  NarrowName from(oldName);
  if (!from) return ZuStatus::Failure;
  NarrowName to(newName);
  return to ? bosrname(from.text(), to.text()) : ZuStatus::Failure;
}

}  // namespace zu
