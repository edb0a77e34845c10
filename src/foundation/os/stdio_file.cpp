/*
 * Wraps the C library's stream calls and turns their failures into posted errors and a ZuStatus.
 * The UTF-16 overloads convert into local buffers of kPathSize bytes and then hand over to the
 * byte versions, which do the real opening and writing.
 */
#include "foundation/os/stdio_file.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <string_view>

#include "foundation/core/posting.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/system_error.h"

namespace zu {

ZuStatus buffopen(FILE** stream, const char* path, const char* mode) {
  // The flag goes right after the first letter, because a mode may end with ",ccs=name".
  const std::string_view given = mode;
  const std::string_view access = given.substr(0, 1);
  PathBuffer closeOnExec(access);
  // "r+b" becomes "re+b", and "w,ccs=UTF-8" becomes "we,ccs=UTF-8".
  closeOnExec.append("e").append(given.substr(access.size()));
  do {
    *stream = std::fopen(path, closeOnExec.text());
  } while (!*stream && errno == EINTR);
  return *stream ? ZuStatus::Success : failWithSystemError(errno, path);
}

ZuStatus buffopen(FILE** stream, const char16_t* path, const char16_t* mode) {
  *stream = nullptr;
  char utf8Path[kPathSize];
  char utf8Mode[kPathSize];
  // A failed conversion returns before fopen has set the stream, which is why null was stored
  // first.
  ZU_TRY(successIf(zuGetUTF8StrFromUTF16Str(path, utf8Path) != kNotConverted &&
                   zuGetUTF8StrFromUTF16Str(mode, utf8Mode) != kNotConverted));
  return buffopen(stream, utf8Path, utf8Mode);
}

ZuStatus setvbuffer(FILE* stream, char* buffer, int mode, size_t size) {
  if (!stream) return fail(Message::NoStream);
  if (std::setvbuf(stream, buffer, mode, size) == 0) return ZuStatus::Success;
  // The message's placeholder takes a text.
  char digits[std::numeric_limits<size_t>::digits10 + 1];
  // to_chars writes no terminator, so its end pointer bounds the text. The array holds the digits
  // of the largest size_t, 20 of them when it has 64 bits.
  const char* end = std::to_chars(std::begin(digits), std::end(digits), size).ptr;
  return fail(Message::DiskFull, std::string_view(digits, end - digits));
}

ZuStatus buffwrite(FILE* stream, const void* data, size_t size, size_t count) {
  if (!stream) return fail(Message::NoStream);
  // For a size of 0, fwrite returns 0 whatever the count, and the comparison below would take that
  // for a failure.
  if (size == 0 || count == 0) return ZuStatus::Success;
  const size_t written = std::fwrite(data, size, count, stream);
  if (written == count) return ZuStatus::Success;
  // A write that stops partway is posted with errno; one that completes no item is posted as a
  // full disk, whatever errno holds.
  return written > 0 ? fail(Message::SystemError, int32_t{errno}) : fail(Message::DiskFull, "");
}

ZuStatus buffwrite(FILE* stream, const char16_t* text, size_t size, size_t count, bool asUtf8) {
  // For UTF-8, size and count only tell whether there is anything to write; the length comes from
  // the terminated text.
  if (!asUtf8 || !stream || size == 0 || count == 0) return buffwrite(stream, text, size, count);
  char utf8[kPathSize];
  const int32_t length = zuGetUTF8StrFromUTF16Str(text, utf8);
  if (length == kNotConverted) return ZuStatus::Failure;
  return buffwrite(stream, utf8, 1, static_cast<size_t>(length));
}

ZuStatus bufflush(FILE* stream) {
  // A null stream is allowed here: fflush then flushes all open output streams.
  return std::fflush(stream) == 0 ? ZuStatus::Success : fail(Message::SystemError, int32_t{errno});
}

ZuStatus buffclose(FILE* stream) {
  return stream && std::fclose(stream) == 0 ? ZuStatus::Success : fail(Message::BadFileDescriptor);
}

}  // namespace zu
