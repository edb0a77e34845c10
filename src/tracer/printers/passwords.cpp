#include "tracer/printers/passwords.h"

#include <algorithm>

namespace zu {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

constexpr bool isBlank(char16_t unit) { return unit == ' ' || (unit >= '\t' && unit <= '\r'); }
constexpr bool isQuote(char16_t unit) { return unit == '\'' || unit == '"' || unit == '`'; }

template <typename Unit>
class PasswordFinder {
 public:
  explicit PasswordFinder(std::basic_string_view<Unit> text) : text_(text) {}

  std::optional<PasswordPlace> find() const {
    const size_t first = nextPassword(0, text_.size());
    if (first == kNowhere) return std::nullopt;
    // Zero units mean that the text is wider than we were told, and its syntax cannot be trusted.
    if (text_.substr(0, first).find(Unit{}) != kNowhere) return {{first, text_.size()}};

    // What we take for part of one password, a driver may take for the start of another.
    size_t end = first;
    for (size_t value = first; value != kNowhere; value = nextPassword(value, end)) {
      end = std::max(end, endOfValue(value));
    }
    return {{first, end}};
  }

 private:
  // The start of the first password whose equals sign is in the range.
  size_t nextPassword(size_t from, size_t to) const {
    for (size_t at = from; at < to; ++at) {
      if (text_[at] == '=' && (keyEndsIn("PWD", at) || keyEndsIn("PASSWORD", at))) return at + 1;
    }
    return kNowhere;
  }

  bool keyEndsIn(std::string_view suffix, size_t end) const {
    for (; !suffix.empty(); suffix.remove_suffix(1)) {
      while (end > 0 && (isBlank(text_[end - 1]) || text_[end - 1] == 0)) --end;
      if (end == 0) return false;
      const Unit unit = text_[--end];
      const Unit capital = suffix.back();
      if (unit != capital && unit != capital - 'A' + 'a') return false;
    }
    return true;
  }

  // A value that opens with a brace or a quote and never closes takes all the rest. A lone quote
  // further on is just a character.
  size_t endOfValue(size_t at) const {
    while (at < text_.size() && isBlank(text_[at])) ++at;
    for (const size_t start = at; at < text_.size() && text_[at] != ';'; ++at) {
      if (!isQuote(text_[at]) && (at != start || text_[at] != '{')) continue;
      const size_t closer = closerOf(at);
      if (closer != kNowhere) {
        at = closer;
      } else if (at == start) {
        return text_.size();
      }
    }
    return at;
  }

  // A closer that is doubled stands for itself.
  size_t closerOf(size_t opener) const {
    const Unit closer = text_[opener] == '{' ? '}' : text_[opener];
    size_t at = text_.find(closer, opener + 1);
    while (at < text_.size() - 1 && text_[at + 1] == closer) at = text_.find(closer, at + 2);
    return at;
  }

  std::basic_string_view<Unit> text_;
};

}  // namespace

std::optional<PasswordPlace> findPassword(std::string_view text) {
  return PasswordFinder(text).find();
}

std::optional<PasswordPlace> findPassword(std::u16string_view text) {
  return PasswordFinder(text).find();
}

}  // namespace zu
