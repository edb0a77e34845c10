#include "tracer/odbc_libraries.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace zu {
namespace {

struct Library {
  const char* name;
  std::atomic<void*> handle = nullptr;
};

constinit Library driverManager{"libodbc.so.2"};
constinit Library installer{"libodbcinst.so.2"};

// Threads may race to find it, and find the same. A guarded static could be found locked after a
// fork.
template <auto kFunction>
decltype(kFunction) find(Library& library, const char* name) {
  static constinit std::atomic<void*> address = nullptr;
  if (!address) {
    if (!library.handle) library.handle = dlopen(library.name, RTLD_LAZY | RTLD_LOCAL);
    if (library.handle) address = dlsym(library.handle, name);
  }
  return reinterpret_cast<decltype(kFunction)>(address.load());
}

}  // namespace

SQLRETURN driverManagerGetInfo(SQLHDBC connection, SQLUSMALLINT infoType, SQLPOINTER value,
                               SQLSMALLINT size, SQLSMALLINT* length) {
  const auto function = find<&::SQLGetInfo>(driverManager, "SQLGetInfo");
  return function ? function(connection, infoType, value, size, length) : SQL_ERROR;
}

SQLRETURN driverManagerGetDiagRec(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record,
                                  SQLCHAR* state, SQLINTEGER* nativeError, SQLCHAR* message,
                                  SQLSMALLINT size, SQLSMALLINT* length) {
  const auto function = find<&::SQLGetDiagRec>(driverManager, "SQLGetDiagRec");
  return function ? function(handleType, handle, record, state, nativeError, message, size, length)
                  : SQL_ERROR;
}

int installerGetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                     char* value, int size, const char* fileName) {
  const auto function =
      find<&::SQLGetPrivateProfileString>(installer, "SQLGetPrivateProfileString");
  if (function) return function(section, key, fallback, value, size, fileName);
  return size > 0 ? std::snprintf(value, static_cast<size_t>(size), "%s", fallback) : 0;
}

}  // namespace zu
