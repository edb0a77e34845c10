#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The bytes in a caller's buffer for a path, the terminator included.
inline constexpr size_t kPathSize = 1024;

// A path that is put together piece by piece, without allocating. Once a piece has not fitted, the
// text is of no use: ask fits() or check() before handing it to the system.
class ZU_API PathBuffer {
 public:
  constexpr PathBuffer() = default;
  explicit PathBuffer(std::string_view text) { append(text); }

  const char* text() const { return text_; }
  std::string_view view() const { return {text_, length_}; }
  bool empty() const { return length_ == 0; }
  bool fits() const { return fits_; }

  // Fails, with an error, unless all pieces fitted.
  ZuStatus check() const;

  // As check(), and then copies the path into a buffer of kPathSize bytes.
  ZuStatus copyTo(char* path) const;

  PathBuffer& append(std::string_view text);

  // Puts a '/' before the name, unless the path is empty or ends with one.
  PathBuffer& join(std::string_view name);

 private:
  char text_[kPathSize] = {};
  size_t length_ = 0;
  bool fits_ = true;
};

// Up to and including the last '/'; empty when there is none.
constexpr std::string_view directoryPart(std::string_view path) {
  return path.substr(0, path.rfind('/') + 1);
}

// What follows the last '/'.
constexpr std::string_view lastComponent(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

}  // namespace zu
