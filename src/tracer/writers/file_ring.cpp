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

}  // namespace

ZuStatus FileRing::reset(const char* name, uint32_t fileCount, size_t digitCount) {
  clear();
  const size_t numberedLength = std::strlen(name) + digitCount;
  if (numberedLength > kMaxTraceFileName) return failTooLong(name);

  char directory[kMaxTraceFileName + 1] = {};
  char base[kBaseNameSize] = {};
  char extension[kExtensionSize] = {};
  std::copy_n(name, numberedLength - digitCount, directory);
  ZU_TRY(bosParseName(directory, base, extension, false));
  extension[std::strcspn(extension, ".")] = '\0';
  const bool hasExtension = extension[0] != '\0';
  if (std::strlen(base) + digitCount > kBaseNameSize ||
      (!hasExtension && numberedLength + kDefaultEnding.size() > kMaxTraceFileName)) {
    return failTooLong(name);
  }

  ZU_TRY(path_.resize(numberedLength + kDefaultEnding.size() + 1));
  Line path(path_);
  digitsAt_ = (path << directory << base).length();
  path.advance(digitCount);
  if (hasExtension) {
    path << '.' << extension;
  } else {
    path << kDefaultEnding;
  }
  digitCount_ = digitCount;
  fileCount_ = fileCount;
  counter_ = 0;
  return ZuStatus::Success;
}

const char* FileRing::next() {
  counter_ = counter_ < fileCount_ ? counter_ + 1 : 1;
  Line({&path_[digitsAt_], digitCount_}) << Decimal{counter_, digitCount_, '0'};
  return path_.data();
}

ZuStatus failTracing(int32_t systemError, const char* text, const char* moreText) {
  ZuError& error = addError(Message::SystemError) << systemError;
  if (succeeded(error.appendText(text))) static_cast<void>(error.appendText(moreText));
  return ZuStatus::Failure;
}

}  // namespace zu
