// Debian's driver manager calls no trace library. Preloaded, this library stands in front of it and
// does so in its place.

#include <cerrno>
#include <optional>
#include <type_traits>

#include "foundation/core/scope_exit.h"
#include "hook/driver_manager.h"
#include "hook/kept_diagnostics.h"
#include "tracer/entry_points.h"

namespace zu {
namespace {

// The application finds errno as the driver manager left it.
template <typename Work>
auto keepingErrno(Work work) {
  const ScopeExit restore([saved = errno] { errno = saved; });
  return work();
}

template <typename Argument>
void noteUseOf(Argument argument) {
  if constexpr (std::is_same_v<Argument, SQLHANDLE>) dropDiagnostics(argument);
}

// An answer from diagnostics that were kept. Any other call on their connection ends them.
template <int kApiId, bool kWide, typename... Arguments>
std::optional<SQLRETURN> answerFromKept(Arguments... arguments) {
  if constexpr (kApiId == SQL_API_SQLGETDIAGREC) {
    return KeptAnswers<kWide>::getDiagRec(arguments...);
  } else if constexpr (kApiId == SQL_API_SQLGETDIAGFIELD) {
    return KeptAnswers<kWide>::getDiagField(arguments...);
  } else if constexpr (kApiId == SQL_API_SQLERROR) {
    return KeptAnswers<kWide>::error(arguments...);
  } else {
    (noteUseOf(arguments), ...);
    return std::nullopt;
  }
}

template <int kApiId, typename First>
void finish(int16_t handle, SQLRETURN result, First first, auto...) {
  if constexpr (isConnect(kApiId)) {
    if (SQL_SUCCEEDED(result)) return returnKeepingDiagnostics(handle, result, first);
  }
  TraceReturn(handle, result);
}

template <int kApiId, bool kWide, typename... Arguments>
SQLRETURN traced(auto findReal, int16_t (*enter)(Arguments...), Arguments... arguments) {
  const auto real = keepingErrno(findReal);
  const int16_t handle = keepingErrno([&] { return enter(arguments...); });
  const std::optional<SQLRETURN> kept = answerFromKept<kApiId, kWide>(arguments...);
  const SQLRETURN result = kept ? *kept : real ? real(arguments...) : SQLRETURN{SQL_ERROR};
  keepingErrno([&] { finish<kApiId>(handle, result, arguments...); });
  return result;
}

}  // namespace
}  // namespace zu

#define ZU_DEFINE_HOOK(name, apiId, count, ...)                                                \
  extern "C" ZU_API SQLRETURN name(ZU_PARAMETERS(name, count)) {                               \
    return zu::traced<apiId, zu::isWide(#name)>([] { return ZU_REAL(name); }, zu::Trace##name, \
                                                ZU_ARGUMENTS(count));                          \
  }
ZU_ODBC_FUNCTIONS(ZU_DEFINE_HOOK)
