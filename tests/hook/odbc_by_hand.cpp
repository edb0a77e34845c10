// A program that loads the driver manager itself and takes every function from dlsym, as the
// bindings of other languages do. It runs a query on the data source "demo", with one function
// found in the default scope.

#include <dlfcn.h>
#include <sqlext.h>

#include <cstdio>

namespace {

void* driverManager = nullptr;

template <auto kFunction>
decltype(kFunction) find(const char* name) {
  return reinterpret_cast<decltype(kFunction)>(dlsym(driverManager, name));
}

#define ZU_FIND(name) find<&::name>(#name)

}  // namespace

int main() {
  driverManager = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!driverManager) return std::puts(dlerror()), 1;
  std::printf("not global: %s\n", dlsym(RTLD_DEFAULT, "SQLConnect") ? "found" : "not found");
  std::printf("missing: %s\n", dlsym(driverManager, "SQLNoSuchFunction") ? "found" : dlerror());

  SQLHENV environment = nullptr;
  SQLHDBC connection = nullptr;
  SQLHSTMT statement = nullptr;
  ZU_FIND(SQLAllocHandle)(SQL_HANDLE_ENV, nullptr, &environment);
  ZU_FIND(SQLSetEnvAttr)
  (environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<void*>(SQL_OV_ODBC3), 0);
  ZU_FIND(SQLAllocHandle)(SQL_HANDLE_DBC, environment, &connection);
  char login[] = "DSN=demo;UID=ada;PWD=hunter2";
  std::printf("connect %d\n",
              ZU_FIND(SQLDriverConnect)(connection, nullptr, reinterpret_cast<SQLCHAR*>(login),
                                        SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
  ZU_FIND(SQLAllocHandle)(SQL_HANDLE_STMT, connection, &statement);
  // Made global, its functions are found in the default scope too.
  dlopen("libodbc.so.2", RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL);
  const auto execDirect =
      reinterpret_cast<decltype(&SQLExecDirect)>(dlsym(RTLD_DEFAULT, "SQLExecDirect"));
  char query[] = "SELECT 6 * 7";
  execDirect(statement, reinterpret_cast<SQLCHAR*>(query), SQL_NTS);
  SQLINTEGER answer = 0;
  ZU_FIND(SQLFetch)(statement);
  ZU_FIND(SQLGetData)(statement, 1, SQL_C_LONG, &answer, sizeof answer, nullptr);
  std::printf("answer %d\n", static_cast<int>(answer));
  ZU_FIND(SQLFreeHandle)(SQL_HANDLE_STMT, statement);
  ZU_FIND(SQLDisconnect)(connection);
  ZU_FIND(SQLFreeHandle)(SQL_HANDLE_DBC, connection);
  ZU_FIND(SQLFreeHandle)(SQL_HANDLE_ENV, environment);
}
