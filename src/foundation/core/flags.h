#pragma once

#include <type_traits>

namespace zu {

template <typename Enum>
constexpr std::underlying_type_t<Enum> toNumber(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

// Set to true for an enumeration whose values are bits, to give it the operators below.
template <typename Enum>
inline constexpr bool kIsFlagSet = false;

template <typename Enum>
concept FlagSet = kIsFlagSet<Enum>;

template <FlagSet Flags>
constexpr Flags operator|(Flags a, Flags b) {
  return static_cast<Flags>(toNumber(a) | toNumber(b));
}

template <FlagSet Flags>
constexpr Flags operator&(Flags a, Flags b) {
  return static_cast<Flags>(toNumber(a) & toNumber(b));
}

template <FlagSet Flags>
constexpr Flags& operator|=(Flags& a, Flags b) {
  return a = a | b;
}

template <FlagSet Flags>
constexpr Flags without(Flags flags, Flags unwanted) {
  return static_cast<Flags>(toNumber(flags) & ~toNumber(unwanted));
}

// True when any of the wanted bits is set.
template <FlagSet Flags>
constexpr bool has(Flags flags, Flags wanted) {
  return toNumber(flags & wanted) != 0;
}

}  // namespace zu
