#include "foundation/config/ini_rewrite.h"

#include <sys/stat.h>

#include <ctime>

#include "foundation/config/ini_content.h"
#include "foundation/core/critical_section.h"
#include "foundation/core/posting.h"
#include "foundation/os/file.h"
#include "foundation/os/file_replacement.h"
#include "foundation/os/system_error.h"

namespace zu {
namespace {

constexpr std::chrono::seconds kWriterPatience{10};

// Keeps this process's writers apart also where the file system has no locks.
constinit ZuCriticalSection RewriteLock;

std::string_view viewOf(const SecretBuffer<char>& text) { return {text.data(), text.size()}; }

bool isStillAt(const char* path, int file) {
  struct stat named;
  struct stat opened;
  return stat(path, &named) == 0 && fstat(file, &opened) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

// Other readers may go by the size and the whole seconds of a file's time, so one must change.
ZuStatus makeNoticeable(SecretBuffer<char>& text, const FileStamp& previous) {
  if (std::ssize(text) != previous.size || previous.seconds < std::time(nullptr)) {
    return ZuStatus::Success;
  }
  if (!viewOf(text).ends_with("\n\n")) return text.push('\n');
  text.pop();
  return ZuStatus::Success;
}

ZuStatus rewriteLocked(const char* path, int file, const IniEdit& edit) {
  IniContent content;
  if (const int error = content.read(file)) return failWithSystemError(error, path);
  SecretBuffer<char> text;
  ZU_TRY(edit.apply(content.text(), text));
  if (viewOf(text) == content.text()) return ZuStatus::Success;
  ZU_TRY(makeNoticeable(text, content.stamp()));
  return replaceFile(path, viewOf(text));
}

}  // namespace

ZuStatus rewriteIniFile(const char* path, const IniEdit& edit) {
  ZU_TRY(edit.check());
  const LockGuard guard(RewriteLock);
  const auto deadline = std::chrono::steady_clock::now() + kWriterPatience;
  for (;;) {
    FileDescriptor file;
    ZU_TRY(file.open(path, OpenFlag::ReadWrite));
    const IniLock lock(file.get());
    if (!lock.take(RecordLock::Write, deadline)) return fail(Message::FileLocked);
    // The writer before us may have put a new file in the place of the one that we have locked.
    if (isStillAt(path, file.get())) return rewriteLocked(path, file.get(), edit);
  }
}

}  // namespace zu
