/*
 * Puts a path together in a fixed array; a piece that does not fit is cut and remembered in fits_,
 * so a chain of calls needs only one check at its end.
 */
#include "foundation/os/path_buffer.h"

#include <algorithm>

#include "foundation/os/system_error.h"

namespace zu {

ZuStatus PathBuffer::check() const {
  return fits_ ? ZuStatus::Success : failWithSystemError(ENAMETOOLONG, text_);
}

ZuStatus PathBuffer::copyTo(char* path) const {
  ZU_TRY(check());
  std::copy_n(text_, length_ + 1, path);
  return ZuStatus::Success;
}

PathBuffer& PathBuffer::append(std::string_view text) {
  // One byte stays reserved for the terminator: with 1020 bytes held, room is 3, and a longer
  // piece is cut to 3.
  const size_t room = kPathSize - 1 - length_;
  if (text.size() > room) fits_ = false;
  length_ += text.copy(text_ + length_, room);
  text_[length_] = 0;
  return *this;
}

PathBuffer& PathBuffer::join(std::string_view name) {
  if (!empty() && !view().ends_with('/')) append("/");
  return append(name);
}

}  // namespace zu
