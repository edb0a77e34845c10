// The hook's ODBC functions: each writes the call's ENTER block, passes the call on to the driver
// manager, and writes the EXIT block. They are reached only through the driver manager's own
// symbols, which the hook points at them (driver_manager.h); the hook exports none of them.

#include <type_traits>

#include "hook/interposed.h"
#include "hook/system.h"
#include "hook/tracer_library.h"
#include "hook/undescribed_connections.h"

namespace zu {
namespace {

// The driver manager calls its own functions, and its drivers may call them: through the same
// symbols, and so through the hook. Those calls are theirs, and go straight on.
[[gnu::tls_model("initial-exec")]] constinit thread_local int driverManagerDepth = 0;

class InsideDriverManager {
 public:
  InsideDriverManager() { ++driverManagerDepth; }
  ~InsideDriverManager() { --driverManagerDepth; }
  InsideDriverManager(const InsideDriverManager&) = delete;
  InsideDriverManager& operator=(const InsideDriverManager&) = delete;
};

template <int kApiId, typename... Arguments>
void describeBefore(const TracerLibrary& tracer, Arguments... arguments) {
  if constexpr (clearsConnection(kApiId)) {
    const auto describe = [&](auto argument) {
      if constexpr (std::is_same_v<decltype(argument), SQLHANDLE>) {
        describeIfAwaited(tracer, argument);
      }
    };
    (describe(arguments), ...);
  }
}

template <int kApiId, typename First>
void finish(const TracerLibrary& tracer, int16_t handle, SQLRETURN result, First first, auto...) {
  if constexpr (isConnect(kApiId)) {
    if (SQL_SUCCEEDED(result)) {
      tracer.returnWithoutDescribing(handle, result);
      return awaitDescription(tracer, first);
    }
  }
  tracer.traceReturn(handle, result);
}

template <Function kFunction, int kApiId, typename... Arguments>
SQLRETURN traced(Arguments... arguments) {
  using Real = SQLRETURN (*)(Arguments...);
  using EntryPoint = int16_t (*)(Arguments...);
  const auto real = reinterpret_cast<Real>(driverManagerFunction(kFunction));
  if (!real) return SQL_ERROR;
  const TracerLibrary* tracer = driverManagerDepth == 0 ? tracerLibrary() : nullptr;
  if (!tracer) {
    const InsideDriverManager inside;
    return real(arguments...);
  }

  int16_t handle = 0;
  {
    const KeepingErrno keep;
    describeBefore<kApiId>(*tracer, arguments...);
    handle = reinterpret_cast<EntryPoint>(tracer->entryPoints[static_cast<size_t>(kFunction)])(
        arguments...);
  }
  SQLRETURN result = SQL_ERROR;
  {
    const InsideDriverManager inside;
    result = real(arguments...);
  }
  const KeepingErrno keep;
  finish<kApiId>(*tracer, handle, result, arguments...);
  return result;
}

}  // namespace
}  // namespace zu

#define ZU_DEFINE_HOOKED(name, apiId, count, ...)                      \
  SQLRETURN zu::hooked::name(ZU_PARAMETERS(name, count)) {             \
    return zu::traced<zu::Function::name, apiId>(ZU_ARGUMENTS(count)); \
  }
ZU_ODBC_FUNCTIONS(ZU_DEFINE_HOOKED)
