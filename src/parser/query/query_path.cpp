/*
 * Builds a file name from pieces in a fixed buffer, measuring them all before it copies the first.
 */
#include "parser/query/query_path.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "foundation/os/system_error.h"

namespace zu {

ZuStatus QueryPath::assign(const char* name) { return compose({name ? name : ""}, name); }

ZuStatus QueryPath::assignAbsolute(const char* name) {
  char directory[PATH_MAX];
  if (!name || *name == '/' || !getcwd(directory, sizeof directory)) return assign(name);
  const std::string_view prefix = directory;
  // In the root directory the prefix already ends in a slash, so "a" becomes "/a" and not "//a".
  return compose({prefix, prefix.ends_with('/') ? "" : "/", name}, name);
}

ZuStatus QueryPath::compose(std::initializer_list<std::string_view> pieces, const char* name) {
  size_t length = 0;
  for (const std::string_view piece : pieces) length += piece.size();
  // A name of exactly 1024 bytes fits, as the buffer has one more for the zero.
  if (length > kMaxLength) return failWithSystemError(ENAMETOOLONG, name);
  char* end = text_.data();
  for (const std::string_view piece : pieces) end = std::copy(piece.begin(), piece.end(), end);
  *end = 0;
  length_ = length;
  return ZuStatus::Success;
}

}  // namespace zu
