#pragma once

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/os/file.h"

namespace zu {

// A file that is only appended to, so that the writes of several processes do not overlap. Nothing
// is buffered or posted: a failure gives false and leaves its reason in errno. A thread is not
// cancelled inside these calls.
class ZU_API LogFile {
 public:
  // Shared: the file is one that other processes may write at the same time. While it is open it
  // holds a shared lock on it (flock), and it is emptied on opening only when no other process
  // holds one, and the rule allows it.
  enum OldContent { Keep, Shared };

  // Asked while the opener has the file to itself.
  class EmptyingRule {
   public:
    virtual bool allows(const struct stat& file) const = 0;

   protected:
    ~EmptyingRule() = default;
  };

  ~LogFile() { close(); }

  // The file that was open before stays open until the new one is, and locked. Without a rule, a
  // shared file is emptied whenever no other process holds it.
  bool open(const char* path, OldContent oldContent, const EmptyingRule* rule = nullptr);
  bool write(std::string_view text);
  void close();
  bool isOpen() const { return file_.isOpen(); }

  // Whether the file was empty when this object opened it, or was emptied then. A shared file that
  // this object started has this object's start, and the others keep that of whoever started it.
  bool startedEmpty() const { return startedEmpty_; }
  bool startedHere() const { return startedHere_; }
  const timespec& startedAt() const { return opened_.st_atim; }
  const struct stat& opened() const { return opened_; }

  // Its size on disk, with what other processes wrote; 0 when it cannot be told.
  uint64_t size();

  // The bytes that this object has written since it opened the file, a failed write's included.
  uint64_t written() const { return written_; }

  // Cuts so many of them off the end of the file again, if they are still its end.
  void takeBack(uint64_t count);

  // A child that becomes a daemon closes all descriptors, and ours may then come to mean a file of
  // its own. So from now on it is checked before each use.
  void continueInChild() { inherited_ = true; }

  // Whether a process holds the file's lock, and so writes it; if so, when it was last written.
  static bool isShared(const char* path, timespec* modified);

 private:
  bool isStillOurs();
  bool hasRoomFor(size_t size) const;

  FileDescriptor file_;
  struct stat opened_ {};
  rlimit sizeLimit_{};
  uint64_t written_ = 0;
  bool startedEmpty_ = false;
  bool startedHere_ = false;
  bool inherited_ = false;
};

// Whether the first time is later than the second.
inline bool isLater(const timespec& first, const timespec& second) {
  return first.tv_sec != second.tv_sec ? first.tv_sec > second.tv_sec
                                       : first.tv_nsec > second.tv_nsec;
}

}  // namespace zu
