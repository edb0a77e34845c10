#pragma once

#include <memory>

#include "foundation/core/export.h"
#include "foundation/os/call_mapper.h"

// Makes a row of an entry table into a method that passes its arguments to the row's function.
#define ZU_OPENSSL_WRAPPER(name, wrapper)      \
  template <typename... Arguments>             \
  auto wrapper(Arguments... arguments) const { \
    return call(Entry::name, arguments...);    \
  }

namespace zu {

// Owns an object of OpenSSL, and holds the function that frees it.
template <typename T, typename Result = void>
using OpenSslPtr = std::unique_ptr<T, Result (*)(T*)>;

// What the two bindings of the TLS pipes share. While one is unbound, its wrappers call nothing and
// give 0 or null.
class ZU_API OpenSslCallMapper : public UtlLibCallMapper {
 public:
  // The library is never unloaded, so the result may outlive this mapper.
  template <typename T, typename Result>
  OpenSslPtr<T, Result> own(T* object, EntryPoint<Result (*)(T*)> release) const {
    return {object, function(release)};
  }
};

}  // namespace zu
