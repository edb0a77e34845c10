#pragma once

#include <sys/stat.h>

#include <string_view>

#include "foundation/core/status.h"
#include "foundation/os/file.h"
#include "foundation/os/path_buffer.h"

namespace zu {

// Gives a file new content, or creates it, in one step. The content is written to a draft beside
// the file, which takes its place on commit(); without that, the file stays as it was and the draft
// is removed. The file keeps its mode, its owner, its access list and the symbolic links that lead
// to it.
//
// A writable file whose place cannot be taken (its directory is read-only, it is someone else's, it
// has hard links, or is a mount point) is overwritten from the finished draft
// instead, after the room for it has been reserved. Only then can a reader who takes no lock see it
// half written.
class FileReplacement {
 public:
  // Never: a regular file is replaced in one step or not at all. It may lose its other hard links,
  // and an owner who cannot be given the new file.
  enum class Overwriting { AsLastResort, Never };

  explicit FileReplacement(Overwriting overwriting = Overwriting::AsLastResort)
      : overwriting_(overwriting) {}
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement() { removeDraftName(); }

  // Once for each object. Fails when the file may not be written.
  ZuStatus begin(const char* path);

  // The draft, to be written with write() or bosFileWrite.
  int descriptor() const { return draft_.get(); }
  ZuStatus write(std::string_view bytes);

  ZuStatus commit();

 private:
  bool createDraftBeside(mode_t mode);
  ZuStatus beginForExisting(const struct stat& target);
  ZuStatus beginInOneStep(const struct stat& target);
  void removeDraftName();
  ZuStatus overwriteTarget();

  Overwriting overwriting_;
  PathBuffer target_;
  PathBuffer draftName_;  // empty for a draft that cannot take the target's place
  FileDescriptor draft_;
};

// The same for content that is at hand in one piece.
ZuStatus replaceFile(const char* path, std::string_view content);

}  // namespace zu
