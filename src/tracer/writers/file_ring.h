#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The names of a ring of numbered files: for /tmp/SQL.LOG, /tmp/SQL01.LOG, /tmp/SQL02.LOG and so
// on. The number goes before the first dot of the name; the extension is cut to three characters,
// or at a further dot, and is "log" where there is none.
class ZU_API FileRing {
 public:
  // Starts before the first file.
  ZuStatus reset(const char* name, uint32_t fileCount, size_t digitCount);
  void clear() { path_ = {}; }
  bool empty() const { return path_.empty(); }

  // Steps on, from the last file to the first. The path is valid until the ring changes.
  const char* next();

  // The file that next() goes to is the one after this, or the first for 0.
  void moveTo(uint32_t number) { counter_ = number; }
  uint32_t fileCount() const { return fileCount_; }

  // The path of a file, or of the one that next() goes to, without stepping. The path is valid
  // until the ring changes.
  const char* path(uint32_t number);
  const char* following() { return path(counter_ < fileCount_ ? counter_ + 1 : 1); }

 private:
  Buffer<char> path_;
  size_t digitsAt_ = 0;
  size_t digitCount_ = 0;
  uint32_t fileCount_ = 0;
  uint32_t counter_ = 0;
};

// Posts a system error, or 0 for a fault in the settings, followed by the texts.
ZU_API ZuStatus failTracing(int32_t systemError, const char* text = "", const char* moreText = "");

}  // namespace zu
