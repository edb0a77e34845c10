#pragma once

// The ODBC functions that the hook stands in front of: its own function of each name, which the
// driver manager's symbol of that name leads to, and the driver manager's, to which it passes the
// call on.

#include <atomic>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "tracer/odbc.h"
#include "tracer/odbc_functions.h"

namespace zu {

namespace hooked {

#define ZU_DECLARE_HOOKED(name, apiId, count, ...) SQLRETURN name(ZU_PARAMETERS(name, count));
ZU_ODBC_FUNCTIONS(ZU_DECLARE_HOOKED)
#undef ZU_DECLARE_HOOKED

}  // namespace hooked

// The functions by their place in the list, which is sorted by name.
enum class Function : size_t {
#define ZU_FUNCTION(name, ...) name,
  ZU_ODBC_FUNCTIONS(ZU_FUNCTION)
#undef ZU_FUNCTION
};

#define ZU_FUNCTION(name, ...) Function::name,
inline constexpr Function kFunctions[] = {ZU_ODBC_FUNCTIONS(ZU_FUNCTION)};
#undef ZU_FUNCTION
inline constexpr size_t kFunctionCount = std::size(kFunctions);

struct Interposed {
  std::string_view name;
  void* (*hooked)();  // gives the hook's function of that name
};

const Interposed& interposed(Function function);

// The driver manager's function, or null while none is loaded or it lacks the function.
void* driverManagerFunction(Function function);
void setDriverManagerFunction(Function function, void* address);

}  // namespace zu
