#include "streams/byte_spans.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

#include "foundation/core/posting.h"

namespace zu {

ZuStatus failTooLong(uint64_t total) {
  char digits[std::numeric_limits<uint64_t>::digits10 + 1];
  char* end = std::to_chars(digits, std::end(digits), total).ptr;
  return fail(Message::NumberOutOfRange, std::string_view(digits, end));
}

}  // namespace zu
