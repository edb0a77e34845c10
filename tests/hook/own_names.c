/* A program with a library of its own that defines C names which other libraries export too. The
 * program uses ODBC, and then calls those names, directly and through the default scope. Built with
 * ZU_OWN_NAMES_LIBRARY, this is the library. */

#include <dlfcn.h>
#include <sql.h>
#include <stdio.h>

#define ZU_OWN_NAMES(X)                                                                       \
  X(ConnectionOpen)                                                                           \
  X(ConnectionRead) X(ConnectionWrite) X(ConnectionClose) X(TraceReturn) X(TraceOpenLogFile)  \
      X(TraceVersion) X(ProcessTextTrace) X(TraceSQLConnect) X(nkTraceInit) X(getTraceOption) \
          X(getFileVersionString)

#ifdef ZU_OWN_NAMES_LIBRARY
#define ZU_DEFINE(name) \
  const char* name(void) { return "own " #name; }
ZU_OWN_NAMES(ZU_DEFINE)
#else
#define ZU_DECLARE(name) const char* name(void);
ZU_OWN_NAMES(ZU_DECLARE)

typedef const char* (*Own)(void);

int main(void) {
  SQLHENV environment = NULL;
  printf("environment %d\n", SQLAllocHandle(SQL_HANDLE_ENV, NULL, &environment));
  printf("free environment %d\n", SQLFreeHandle(SQL_HANDLE_ENV, environment));
#define ZU_CALL(name)                                                         \
  {                                                                           \
    Own found = __extension__(Own) dlsym(RTLD_DEFAULT, #name);                \
    printf("%s, found %s\n", name(), found == name ? "the same" : "another"); \
  }
  ZU_OWN_NAMES(ZU_CALL)
  return 0;
}
#endif
