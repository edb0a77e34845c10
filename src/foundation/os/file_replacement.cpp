#include "foundation/os/file_replacement.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/core/buffer.h"
#include "foundation/core/posting.h"
#include "foundation/core/retry.h"
#include "foundation/os/system_error.h"
#include "foundation/os/system_open.h"

namespace zu {
namespace {

constexpr int kMostLinks = 40;
constexpr size_t kCopyChunk = 8192;
constexpr char kAccessList[] = "system.posix_acl_access";
constexpr auto kSameOwner = static_cast<uid_t>(-1);

// Unlike realpath, this also gets to a file that does not exist yet.
ZuStatus followLinks(PathBuffer* path) {
  for (int links = 0; links < kMostLinks; ++links) {
    ZU_TRY(path->check());
    char content[kPathSize];
    const ssize_t length = readlink(path->text(), content, sizeof content);
    if (length <= 0) return ZuStatus::Success;
    const std::string_view next(content, static_cast<size_t>(length));
    *path = PathBuffer(next.starts_with('/') ? "" : directoryPart(path->view())).append(next);
  }
  return failWithSystemError(ELOOP, path->text());
}

// Also takes away the list that a new file has inherited from its directory.
bool copyAccessList(const char* from, int to) {
  fremovexattr(to, kAccessList);
  const ssize_t size = getxattr(from, kAccessList, nullptr, 0);
  if (size <= 0) return true;
  Buffer<char> list;
  return succeeded(list.resize(size)) &&
         getxattr(from, kAccessList, list.data(), list.size()) == size &&
         fsetxattr(to, kAccessList, list.data(), list.size(), 0) == 0;
}

// False leaves the reason in errno.
bool copyPermissions(const char* from, const struct stat& status, int to) {
  return copyAccessList(from, to) && fchmod(to, status.st_mode & ALLPERMS) == 0;
}

bool isRefusal(int systemError) {
  return systemError == EACCES || systemError == EPERM || systemError == EROFS ||
         systemError == EBUSY;
}

// Not every file system can promise room; those that cannot are written all the same.
ZuStatus reserveRoom(int file, int64_t length, const char* name) {
  const int result =
      retryInterrupted([&] { return fallocate(file, FALLOC_FL_KEEP_SIZE, 0, length); });
  const bool full = result != 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG);
  return full ? failWithSystemError(errno, name) : ZuStatus::Success;
}

ZuStatus copyContent(int from, int to) {
  char chunk[kCopyChunk];
  size_t count = 0;
  for (int64_t offset = 0;; offset += static_cast<int64_t>(count)) {
    ZU_TRY(bosFileRead(from, offset, chunk, sizeof chunk, &count));
    if (count == 0) return ZuStatus::Success;
    ZU_TRY(bosFileWrite(to, kCurrentPosition, chunk, count));
  }
}

}  // namespace

ZuStatus FileReplacement::begin(const char* path) {
  target_ = PathBuffer(path);
  ZU_TRY(followLinks(&target_));
  struct stat target {};
  if (stat(target_.text(), &target) == 0) return beginForExisting(target);
  if (errno == ENOENT && createDraftBeside(kSharedFileMode)) return ZuStatus::Success;
  return failWithSystemError(errno, path);
}

ZuStatus FileReplacement::beginForExisting(const struct stat& target) {
  const char* path = target_.text();
  ZU_TRY(checkSystemCall(faccessat(AT_FDCWD, path, W_OK, AT_EACCESS), path));
  if (overwriting_ == Overwriting::Never && S_ISREG(target.st_mode)) return beginInOneStep(target);
  if (!createDraftBeside(kPrivateFileMode)) {
    if (!isRefusal(errno)) return failWithSystemError(errno, path);
    draft_ = FileDescriptor(createTemporaryFile(&draftName_));
    ZU_TRY(checkSystemCall(draft_.get(), draftName_.text()));
    removeDraftName();
  } else if (!S_ISREG(target.st_mode) || target.st_nlink != 1 ||
             fchown(draft_.get(), target.st_uid, target.st_gid) != 0 ||
             !copyPermissions(path, target, draft_.get())) {
    removeDraftName();
  }
  return ZuStatus::Success;
}

ZuStatus FileReplacement::beginInOneStep(const struct stat& target) {
  const char* path = target_.text();
  if (!createDraftBeside(kPrivateFileMode)) return failWithSystemError(errno, path);
  for (const uid_t owner : {target.st_uid, kSameOwner}) {
    if (fchown(draft_.get(), owner, target.st_gid) == 0) break;
  }
  return copyPermissions(path, target, draft_.get()) ? ZuStatus::Success
                                                     : failWithSystemError(errno, path);
}

bool FileReplacement::createDraftBeside(mode_t mode) {
  PathBuffer name = PathBuffer(directoryPart(target_.view())).append(".zu");
  draft_ = FileDescriptor(createUniqueFile(&name, mode));
  if (draft_.isOpen()) draftName_ = name;
  return draft_.isOpen();
}

void FileReplacement::removeDraftName() {
  if (draft_.isOpen() && !draftName_.empty()) unlink(draftName_.text());
  draftName_ = {};
}

ZuStatus FileReplacement::write(std::string_view bytes) {
  return bosFileWrite(draft_.get(), kCurrentPosition, bytes.data(), bytes.size());
}

ZuStatus FileReplacement::commit() {
  if (draftName_.empty()) return overwriteTarget();
  // Without this, a power cut could leave the new name on a file whose content never arrived.
  ZU_TRY(checkSystemCall(retryInterrupted([&] { return fsync(draft_.get()); }), target_.text()));
  if (std::rename(draftName_.text(), target_.text()) != 0) {
    if (overwriting_ == Overwriting::Never) return fail(Message::FileNotReplaced, target_.text());
    return isRefusal(errno) ? overwriteTarget() : failWithSystemError(errno, target_.text());
  }
  draftName_ = {};
  draft_ = {};
  return ZuStatus::Success;
}

ZuStatus FileReplacement::overwriteTarget() {
  const char* path = target_.text();
  const int64_t length = bosFileSeek(draft_.get(), 0, SeekOrigin::End);
  ZU_TRY(checkSystemCall(length));
  FileDescriptor target(systemOpen(target_, O_WRONLY));
  ZU_TRY(checkSystemCall(target.get(), path));
  ZU_TRY(reserveRoom(target.get(), length, path));
  ZU_TRY(copyContent(draft_.get(), target.get()));
  // A device has no length to set.
  if (failed(bosFileSize(target.get(), length)) && errno != EINVAL) {
    return failWithSystemError(errno, path);
  }
  return target.close();
}

ZuStatus replaceFile(const char* path, std::string_view content) {
  FileReplacement replacement;
  ZU_TRY(replacement.begin(path));
  ZU_TRY(replacement.write(content));
  return replacement.commit();
}

}  // namespace zu
