#pragma once

// For comparing one text with many upper-case keywords: a short text is upper-cased only once. The
// source must outlive the object and stay as it is.

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/text/sub_string.h"

namespace zu {

template <typename Unit>
class ZU_API BasicSubStringUpper {
 public:
  explicit BasicSubStringUpper(const SubStringOf<Unit>* source) : source_(source->view()) {}
  explicit BasicSubStringUpper(const SubStringOf<Unit>& source) : source_(source.view()) {}

  bool isEqualUpper(const Unit* upperText, uint32_t length);

 protected:
  static constexpr uint32_t kMaxCopied = 24;

  bool isShort() const { return source_.size() <= kMaxCopied; }

  // The first kMaxCopied units in upper case, terminated.
  const Unit* upper();

  std::basic_string_view<Unit> source_;

 private:
  std::array<Unit, kMaxCopied + 1> upper_{};
  bool filled_ = false;
};

extern template class BasicSubStringUpper<char>;
extern template class BasicSubStringUpper<char16_t>;

class ZU_API ZuSubStringUpper : public BasicSubStringUpper<char> {
 public:
  using BasicSubStringUpper::BasicSubStringUpper;
};

class ZU_API ZuSubStringUpperW : public BasicSubStringUpper<char16_t> {
 public:
  using BasicSubStringUpper::BasicSubStringUpper;

  // The order of the upper-cased source against the text, by code points.
  int compareUpper(const char16_t* upperText, uint32_t length);

  // The first unit in upper case; 0 for an empty source.
  char16_t getFirstChar();
};

}  // namespace zu
