// Debian's driver manager calls no trace library. This library, preloaded, stands in front of it
// and does so in its place. Its functions are reached only through the bindings that rebinding.h
// takes over; it exports none of them.

#include <cerrno>
#include <type_traits>

#include "foundation/core/scope_exit.h"
#include "hook/driver_manager.h"
#include "hook/interposed.h"
#include "hook/rebinding.h"
#include "hook/symbol_lookup.h"
#include "hook/undescribed_connections.h"
#include "tracer/entry_points.h"

namespace zu {
namespace {

constinit thread_local int driverManagerDepth = 0;

// The bindings of the objects that the program was started with.
__attribute__((constructor)) void rebindStartingObjects() { rebindNewObjects(); }

// The application finds errno as the driver manager left it.
template <typename Work>
auto keepingErrno(Work work) {
  const ScopeExit restore([saved = errno] { errno = saved; });
  return work();
}

constexpr bool isDiagnostic(int apiId) {
  return apiId == SQL_API_SQLGETDIAGREC || apiId == SQL_API_SQLGETDIAGFIELD ||
         apiId == SQL_API_SQLERROR;
}

template <int kApiId, typename... Arguments>
void describeBefore(Arguments... arguments) {
  if constexpr (!isDiagnostic(kApiId)) {
    const auto describe = [](auto argument) {
      if constexpr (std::is_same_v<decltype(argument), SQLHANDLE>) describeIfAwaited(argument);
    };
    (describe(arguments), ...);
  }
}

template <int kApiId, typename First>
void finish(int16_t handle, SQLRETURN result, First first, auto...) {
  if constexpr (isConnect(kApiId)) {
    if (SQL_SUCCEEDED(result)) {
      returnWithoutDescribing(handle, result);
      return awaitDescription(first);
    }
  }
  TraceReturn(handle, result);
}

template <typename Real, typename... Arguments>
SQLRETURN callDriverManager(Real real, Arguments... arguments) {
  if (!real) return SQL_ERROR;
  ++driverManagerDepth;
  const ScopeExit leave([] { --driverManagerDepth; });
  return real(arguments...);
}

template <int kApiId, typename... Arguments>
SQLRETURN traced(auto findReal, int16_t (*enter)(Arguments...), Arguments... arguments) {
  const auto real = keepingErrno(findReal);
  const int16_t handle = keepingErrno([&] {
    describeBefore<kApiId>(arguments...);
    return enter(arguments...);
  });
  const SQLRETURN result = callDriverManager(real, arguments...);
  keepingErrno([&] { finish<kApiId>(handle, result, arguments...); });
  return result;
}

}  // namespace

bool isInsideDriverManager() { return driverManagerDepth > 0; }

}  // namespace zu

#define ZU_DEFINE_HOOKED(name, apiId, count, ...)                                                 \
  SQLRETURN zu::hooked::name(ZU_PARAMETERS(name, count)) {                                        \
    return zu::traced<apiId>([] { return ZU_REAL(name); }, zu::Trace##name, ZU_ARGUMENTS(count)); \
  }
ZU_ODBC_FUNCTIONS(ZU_DEFINE_HOOKED)
