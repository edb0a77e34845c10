#include "foundation/text/collation.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>

#include "foundation/core/bytes.h"
#include "foundation/core/memory.h"
#include "foundation/core/object.h"
#include "foundation/text/copying.h"

namespace zu {
namespace {

// A counted text with a terminator. Only a long one needs an allocation.
class TerminatedCopy {
 public:
  TerminatedCopy(const char* text, size_t length) {
    if (length > kLongestLocal) {
      allocated_ = ramAllocArray<char>(uint64_t{length} + 1);
      text_ = allocated_.get();
    }
    if (text_) strCopy(text_, text, length);
  }

  // Null when there was no memory.
  const char* text() const { return text_; }

 private:
  static constexpr size_t kLongestLocal = 512;

  char local_[kLongestLocal + 1];
  RamPtr<char[]> allocated_;
  char* text_ = local_;
};

bool isBlank(const char* text) { return text[std::strspn(text, " ")] == 0; }

}  // namespace

int strComparePad(const char* a, const char* b) {
  const size_t common = std::min(std::strlen(a), std::strlen(b));
  if (const int order = BUTMMCMP(a, b, common)) return order;
  return threeWay(!isBlank(a + common), !isBlank(b + common));
}

int strCompareWithMaxLength(const char* a, const char* b, size_t limit) {
  return threeWay(std::strncmp(a, b, limit), 0);
}

int strCompareIntl(const char* a, const char* b) { return threeWay(std::strcoll(a, b), 0); }

int strCompareIntl(const char* a, size_t lengthA, const char* b, size_t lengthB) {
  const TerminatedCopy left(a, lengthA);
  const TerminatedCopy right(b, lengthB);
  return left.text() && right.text() ? strCompareIntl(left.text(), right.text()) : 0;
}

int strCompareCiIntl(const char* a, const char* b) { return strCompareIntl(a, b); }

int strCompareCiIntl(const char* a, size_t lengthA, const char* b, size_t lengthB) {
  return strCompareIntl(a, lengthA, b, lengthB);
}

int strCompareIntl(const char16_t* a, const char16_t* b) {
  return threeWay(u_strcmpCodePointOrder(a, b), 0);
}

}  // namespace zu
