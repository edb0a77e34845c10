/*
 * Gives names one per call for wildcard matches, subdirectories and mount points. A shared
 * template turns the caller's opaque handle back into a listing object, starts a new one when the
 * handle is null, and copies the next name out. The object lives between calls in the handle and
 * is destroyed with the empty name that ends the listing.
 */
#include "foundation/os/listing.h"

#include <dirent.h>
#include <glob.h>
#include <mntent.h>

#include <climits>
#include <cstring>

#include "foundation/core/object.h"
#include "foundation/core/posting.h"
#include "foundation/os/debug.h"
#include "foundation/os/file_system.h"
#include "foundation/os/path_buffer.h"
#include "foundation/os/system_error.h"

namespace zu {
namespace {

// Each listing has start(), which may read the caller's buffer, and next(), which gives a name that
// is valid until the next call, or an empty one at the end.

class FileListing : public ZuObject {
 public:
  ~FileListing() override { globfree(&matches_); }

  ZuStatus start(const char* pattern) {
    debugPrint(DebugArea::FindFiles, "bosFindFiles: Search for %s\n", pattern);
    const int result = glob(pattern, 0, nullptr, &matches_);
    // No match and an unreadable directory are not errors: the listing is then empty and its first
    // name ends it.
    return result == GLOB_NOSPACE ? failOutOfMemory() : ZuStatus::Success;
  }

  std::string_view next() {
    if (given_ == matches_.gl_pathc) return {};
    const std::string_view name = lastComponent(matches_.gl_pathv[given_++]);
    debugPrint(DebugArea::FindFiles, "bosFindFiles: returns fileName=%s\n", name.data());
    return name;
  }

 private:
  glob_t matches_{};
  size_t given_ = 0;
};

class DirectoryListing : public ZuObject {
 public:
  // A directory that cannot be read is listed as empty.
  ZuStatus start(const char*) {
    directory_.reset(opendir("."));
    return !directory_ && errno == ENOMEM ? failOutOfMemory() : ZuStatus::Success;
  }

  std::string_view next() {
    while (const dirent* entry = directory_ ? readdir(directory_.get()) : nullptr) {
      const char* name = entry->d_name;
      // The entry is queried relative to the current directory, so that must stay the one opened
      // in start() until the listing ends. A symbolic link to a directory counts as a directory.
      if (*name != '.' && bosfattr(name) == FileAttribute::Directory) return name;
    }
    return {};
  }

 private:
  Owned<DIR, closedir> directory_;
};

class MountListing : public ZuObject {
 public:
  ZuStatus start(const char*) {
    constexpr const char* kMountTable = "/proc/self/mounts";
    table_.reset(setmntent(kMountTable, "re"));
    return table_ ? ZuStatus::Success : failWithSystemError(errno, kMountTable);
  }

  // A mount point that is too long for the caller's buffer is left out.
  std::string_view next() {
    mntent entry{};
    while (getmntent_r(table_.get(), &entry, line_, sizeof line_)) {
      if (std::strlen(entry.mnt_dir) < kPathSize) return entry.mnt_dir;
    }
    return {};
  }

 private:
  Owned<FILE, endmntent> table_;
  // Holds the text that getmntent_r() points `entry` to. It is a member because the name returned
  // by next() must outlive that call.
  char line_[2 * PATH_MAX];
};

// Owns the listing during the call, so an early return destroys it. If start() fails, the handle
// is still null and the next call starts afresh.
template <typename Listing>
ZuStatus giveNext(void** handle, char* name) {
  std::unique_ptr<Listing> listing(static_cast<Listing*>(*handle));
  if (!listing) {
    listing = std::make_unique<Listing>();
    if (!listing) return ZuStatus::Failure;
    // Must come before the name is written: for a file search, the buffer still holds the pattern.
    ZU_TRY(listing->start(name));
  }
  const std::string_view next = listing->next();
  // `next` may point into the listing, so it is copied before the listing can be destroyed. The
  // copy stops at kPathSize - 1 characters, which leaves room for the terminator.
  name[next.copy(name, kPathSize - 1)] = 0;
  *handle = next.empty() ? nullptr : listing.release();
  return ZuStatus::Success;
}

}  // namespace

// The handle does not record its listing's type, so it has to go back to the same function until
// the listing ends.
ZuStatus bosFindFiles(void** handle, char* name) { return giveNext<FileListing>(handle, name); }

ZuStatus bosGetDirectoryNames(void** handle, char* name) {
  return giveNext<DirectoryListing>(handle, name);
}

ZuStatus bosGetFileSystems(void** handle, char* name) {
  return giveNext<MountListing>(handle, name);
}

}  // namespace zu
