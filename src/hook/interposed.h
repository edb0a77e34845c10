#pragma once

// The names that the hook takes over where the program's own objects bind them: the ODBC
// functions, and the system's symbol lookups, through which a program may find those too.

#include <cstddef>
#include <string_view>

#include "tracer/odbc.h"
#include "tracer/odbc_functions.h"

namespace zu {

namespace hooked {

#define ZU_DECLARE_HOOKED(name, apiId, count, ...) SQLRETURN name(ZU_PARAMETERS(name, count));
ZU_ODBC_FUNCTIONS(ZU_DECLARE_HOOKED)
#undef ZU_DECLARE_HOOKED

void* dlsym(void* handle, const char* name);
void* dlvsym(void* handle, const char* name, const char* version);

}  // namespace hooked

struct Interposed {
  std::string_view name;
  void* (*hooked)();  // gives the hook's function of that name
  bool isOdbc;
};

// Null for any other name.
const Interposed* findInterposed(std::string_view name);

// What a binding of the name holds where the hook has not taken it over: the driver manager's
// function, or the system's. Null while the driver manager is not loaded.
void* originalOf(const Interposed& interposed);

}  // namespace zu
