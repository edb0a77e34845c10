#include "foundation/text/sub_string_upper.h"

#include "foundation/text/characters.h"
#include "foundation/text/comparing.h"

namespace zu {

template <typename Unit>
const Unit* BasicSubStringUpper<Unit>::upper() {
  if (!filled_) {
    strUpper(upper_.data(), source_.copy(upper_.data(), kMaxCopied));
    filled_ = true;
  }
  return upper_.data();
}

template <typename Unit>
bool BasicSubStringUpper<Unit>::isEqualUpper(const Unit* upperText, uint32_t length) {
  const std::basic_string_view<Unit> text(upperText, length);
  if (length != source_.size()) return false;
  if (text == source_) return true;
  if (!isShort()) return strEqualCi(source_.data(), length, upperText, length);
  return text == std::basic_string_view<Unit>(upper(), length);
}

template class BasicSubStringUpper<char>;
template class BasicSubStringUpper<char16_t>;

int ZuSubStringUpperW::compareUpper(const char16_t* upperText, uint32_t length) {
  return isShort() ? strCompare(upper(), source_.size(), upperText, length)
                   : strCompareCi(source_.data(), source_.size(), upperText, length);
}

char16_t ZuSubStringUpperW::getFirstChar() { return upper()[0]; }

}  // namespace zu
