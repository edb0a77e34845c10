// A plug-in that is linked with the driver manager, for a host that loads it locally or with its
// own symbols first. It runs one statement on a data source, and says what its own lookups find.

#include <dlfcn.h>
#include <sqlext.h>

#include <cstdio>

extern "C" {

int pluginOwnValue = 42;

int runStatement(const char* source) {
  SQLHENV environment = nullptr;
  SQLHDBC connection = nullptr;
  SQLHSTMT statement = nullptr;
  SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment);
  SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<void*>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
  char name[64];
  std::snprintf(name, sizeof name, "%s", source);
  std::printf("connect %d\n", SQLConnect(connection, reinterpret_cast<SQLCHAR*>(name), SQL_NTS,
                                         nullptr, 0, nullptr, 0));
  SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement);
  char text[] = "SELECT 6 * 7";
  std::printf("execute %d\n", SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text), SQL_NTS));
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  SQLDisconnect(connection);
  SQLFreeHandle(SQL_HANDLE_DBC, connection);
  SQLFreeHandle(SQL_HANDLE_ENV, environment);

  // The default scope of a plug-in holds what it was loaded with, after the program's own.
  std::printf("own value %s\n", dlsym(RTLD_DEFAULT, "pluginOwnValue") ? "found" : "not found");
  return 0;
}

}  // extern "C"
