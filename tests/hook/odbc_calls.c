/* Twelve ODBC calls on the data source "demo", one of them through the address of SQLConnect, which
 * a table in read-only data holds. The same source is built in many shapes: as a program, as a
 * plug-in or a library whose entry is ZU_CALLS_ENTRY; with ZU_FROM_DEFAULT_SCOPE, as a program that
 * loads the driver manager itself, twice with ZU_RELOADS, and takes every function from the default
 * scope; with ZU_CALLS_WHEN_LOADED, making the calls from its constructor, while the loader runs
 * it, and leaving nothing to runCalls. */

#include <dlfcn.h>
#include <errno.h>
#include <sqlext.h>
#include <stdio.h>

#ifndef ZU_CALLS_ENTRY
#define ZU_CALLS_ENTRY runCalls
#endif

#ifdef ZU_FROM_DEFAULT_SCOPE
#define ZU_CALL(name) (__extension__(__typeof__(&name)) dlsym(RTLD_DEFAULT, #name))
#else
#define ZU_CALL(name) name
typedef SQLRETURN (*Connect)(SQLHDBC, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*,
                             SQLSMALLINT);
static const Connect connectThrough[] = {SQLConnect};
#endif

/* Prints what a call returned and what it left in errno, which is set anew for the next call. */
static void show(const char* call, int result) {
  const int error = errno;
  printf("%s %d, errno %d\n", call, result, error);
  errno = EDOM;
}

int ZU_CALLS_ENTRY(void) {
  SQLHENV environment = NULL;
  SQLHDBC connection = NULL;
  SQLHSTMT statement = NULL;
  SQLINTEGER answer = 0;
  char source[] = "demo", user[] = "ada", password[] = "hunter2", query[] = "SELECT 6 * 7";
#ifdef ZU_FROM_DEFAULT_SCOPE
  __typeof__(&SQLConnect) connect = ZU_CALL(SQLConnect);
#else
  Connect connect = connectThrough[0];
  __asm__("" : "+r"(connect)); /* so that the call stays one through the address */
#endif
  errno = EDOM;
  show("environment", ZU_CALL(SQLAllocHandle)(SQL_HANDLE_ENV, NULL, &environment));
  show("version",
       ZU_CALL(SQLSetEnvAttr)(environment, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0));
  show("connection", ZU_CALL(SQLAllocHandle)(SQL_HANDLE_DBC, environment, &connection));
  show("connect", connect(connection, (SQLCHAR*)source, SQL_NTS, (SQLCHAR*)user, SQL_NTS,
                          (SQLCHAR*)password, SQL_NTS));
  show("statement", ZU_CALL(SQLAllocHandle)(SQL_HANDLE_STMT, connection, &statement));
  show("execute", ZU_CALL(SQLExecDirect)(statement, (SQLCHAR*)query, SQL_NTS));
  show("fetch", ZU_CALL(SQLFetch)(statement));
  show("data", ZU_CALL(SQLGetData)(statement, 1, SQL_C_LONG, &answer, sizeof answer, NULL));
  printf("answer %d\n", (int)answer);
  show("free statement", ZU_CALL(SQLFreeHandle)(SQL_HANDLE_STMT, statement));
  show("disconnect", ZU_CALL(SQLDisconnect)(connection));
  show("free connection", ZU_CALL(SQLFreeHandle)(SQL_HANDLE_DBC, connection));
  show("free environment", ZU_CALL(SQLFreeHandle)(SQL_HANDLE_ENV, environment));
  return 0;
}

#ifdef ZU_CALLS_WHEN_LOADED
__attribute__((constructor)) static void callWhenLoaded(void) { ZU_CALLS_ENTRY(); }

int runCalls(void) { return 0; }
#endif

#ifdef ZU_CALLS_MAIN
int main(void) {
#ifdef ZU_FROM_DEFAULT_SCOPE
#ifdef ZU_RELOADS
  const int rounds = 2;
#else
  const int rounds = 1;
#endif
  for (int round = 0; round < rounds; ++round) {
    void* driverManager = dlopen("libodbc.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!driverManager) return puts(dlerror()), 1;
    runCalls();
    if (rounds > 1) dlclose(driverManager);
  }
  return 0;
#else
  return runCalls();
#endif
}
#endif
