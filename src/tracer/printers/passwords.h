#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zu {

struct PasswordPlace {
  size_t begin;
  size_t end;
};

// The first password in a connection string: the value of a key that ends in PWD or PASSWORD.
// Drivers differ in how they read these strings, so in doubt the place is too large, and a key
// counts wherever it stands, even inside another attribute's value.
std::optional<PasswordPlace> findPassword(std::string_view text);
std::optional<PasswordPlace> findPassword(std::u16string_view text);

}  // namespace zu
