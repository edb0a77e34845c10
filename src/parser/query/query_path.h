#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// The name of a query's file. It may be one byte longer than the buffers of the file layer allow,
// as a relative name that they can take may be that long once it is absolute.
class ZU_API QueryPath {
 public:
  static constexpr size_t kMaxLength = 1024;

  const char* text() const { return text_.data(); }
  bool empty() const { return length_ == 0; }

  // Both take null for an empty name. A name that does not fit fails, with an error, and leaves
  // this one as it was.
  ZuStatus assign(const char* name);

  // Puts the current directory in front of a relative name, unless it cannot be read.
  ZuStatus assignAbsolute(const char* name);

 private:
  ZuStatus compose(std::initializer_list<std::string_view> pieces, const char* name);

  std::array<char, kMaxLength + 1> text_{};
  size_t length_ = 0;
};

}  // namespace zu
