#pragma once

namespace zu {

// A process-wide object that is never destroyed, so that threads can use it while the process
// exits.
template <typename T>
union Immortal {
  template <typename... Arguments>
  constexpr explicit Immortal(Arguments... arguments) : value(arguments...) {}
  ~Immortal() {}  // NOLINT(modernize-use-equals-default): the default would be deleted.

  T value;
};

}  // namespace zu
