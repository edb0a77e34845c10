/*
 * Keeps one path buffer with a gap of fixed width for the file number, and rewrites only that gap
 * to name each file of the ring. reset() takes the name apart and lays out the buffer; it must
 * succeed before next() or path() is called, since both write into it. failTracing() posts the
 * faults found here and in the file writer.
 */
#include "tracer/writers/file_ring.h"

#include <algorithm>
#include <cstring>

#include "foundation/core/posting.h"
#include "foundation/errors/error.h"
#include "foundation/os/path.h"
#include "tracer/line.h"
#include "tracer/writers/settings.h"

namespace zu {
namespace {

constexpr std::string_view kDefaultEnding = ".log";

ZuStatus failTooLong(const char* name) { return failTracing(0, " Trace file too long: ", name); }

// A file name taken apart where the number goes.
struct NameParts {
  char directory[kMaxTraceFileName + 1] = {};
  char base[kBaseNameSize] = {};
  char extension[kExtensionSize] = {};

  // Fails when the name would be too long with the digits.
  ZuStatus split(const char* name, size_t digitCount) {
    const size_t length = std::strlen(name);
    if (length + digitCount > kMaxTraceFileName) return failTooLong(name);
    std::copy_n(name, length, directory);
    ZU_TRY(bosParseName(directory, base, extension, false));
    extension[std::strcspn(extension, ".")] = '\0';
    if (std::strlen(base) + digitCount > kBaseNameSize ||
        (!hasExtension() && length + digitCount + kDefaultEnding.size() > kMaxTraceFileName)) {
      return failTooLong(name);
    }
    return ZuStatus::Success;
  }

  bool hasExtension() const { return extension[0] != '\0'; }
};

}  // namespace

ZuStatus FileRing::reset(const char* name, uint32_t fileCount, size_t digitCount) {
  // Done first, so that a name that split() refuses leaves the ring empty instead of naming the
  // former files.
  clear();
  NameParts parts;
  ZU_TRY(parts.split(name, digitCount));

  ZU_TRY(path_.resize(std::strlen(name) + digitCount + kDefaultEnding.size() + 1));
  Line path(path_);
  digitsAt_ = (path << parts.directory << parts.base).length();
  path.advance(digitCount);
  if (parts.hasExtension()) {
    path << '.' << parts.extension;
  } else {
    path << kDefaultEnding;
  }
  digitCount_ = digitCount;
  fileCount_ = fileCount;
  counter_ = 0;
  return ZuStatus::Success;
}

const char* FileRing::next() {
  // From 0 with three files this gives 1, 2, 3, then 1 again.
  counter_ = counter_ < fileCount_ ? counter_ + 1 : 1;
  return path(counter_);
}

const char* FileRing::path(uint32_t number) {
  // Overwrites the digits in place, 7 as 07 at a width of two, so a pointer from an earlier call
  // now names this file.
  Line({&path_[digitsAt_], digitCount_}) << Decimal{number, digitCount_, '0'};
  return path_.data();
}

ZuStatus failTracing(int32_t systemError, const char* text, const char* moreText) {
  ZuError& error = addError(Message::SystemError) << systemError;
  if (succeeded(error.appendText(text))) static_cast<void>(error.appendText(moreText));
  return ZuStatus::Failure;
}

}  // namespace zu
