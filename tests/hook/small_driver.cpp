// A driver that is written on the library. It connects, knows no isolation level, and runs a
// statement as many drivers do: its SQLExecDirect calls its own SQLPrepare and SQLExecute, by their
// exported names.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "tracer/free_text.h"
#include "tracer/odbc.h"

namespace {

bool refused = false;
bool prepared = false;

void give(const char* text, void* buffer, size_t size) {
  std::snprintf(static_cast<char*>(buffer), size, "%s", text);
}

// SMALL_DRIVER_PAUSE names two pipes: the driver says on the first that it is answering, and waits
// for a word on the second. It does so once.
void pauseIfAsked() {
  static bool paused = false;
  const char* pipes = std::getenv("SMALL_DRIVER_PAUSE");
  int answering = -1;
  int resume = -1;
  if (!pipes || std::exchange(paused, true) ||
      std::sscanf(pipes, "%d %d", &answering, &resume) != 2) {
    return;
  }
  char word = 0;
  if (write(answering, &word, 1) == 1) static_cast<void>(read(resume, &word, 1));
}

}  // namespace

SQLRETURN SQLAllocHandle(SQLSMALLINT, SQLHANDLE, SQLHANDLE* handle) {
  *handle = &refused;
  return SQL_SUCCESS;
}

SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }

SQLRETURN SQLConnect(SQLHDBC, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT) {
  if (std::getenv("LD_AUDIT")) zu::nkSetTraceLevel(1);
  zu::nkTraceInit(1, "small");
  return SQL_SUCCESS;
}

SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size, SQLSMALLINT*) {
  if (type == SQL_DBMS_NAME) pauseIfAsked();
  refused = type == SQL_DEFAULT_TXN_ISOLATION;
  if (refused) return SQL_ERROR;
  give("03.52", value, size);
  return SQL_SUCCESS;
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT record, SQLCHAR* state,
                        SQLINTEGER* native, SQLCHAR* message, SQLSMALLINT size, SQLSMALLINT*) {
  if (!refused || record != 1) return SQL_NO_DATA;
  give("HY096", state, SQL_SQLSTATE_SIZE + 1);
  give("no such thing", message, size);
  *native = 7;
  return SQL_SUCCESS;
}

SQLRETURN SQLGetDiagField(SQLSMALLINT, SQLHANDLE, SQLSMALLINT record, SQLSMALLINT, SQLPOINTER,
                          SQLSMALLINT, SQLSMALLINT*) {
  return refused && record == 1 ? SQL_SUCCESS : SQL_NO_DATA;
}

SQLRETURN SQLPrepare(SQLHSTMT statement, SQLCHAR*, SQLINTEGER) {
  prepared = statement == &refused;
  return prepared ? SQL_SUCCESS : SQL_INVALID_HANDLE;
}

SQLRETURN SQLExecute(SQLHSTMT statement) {
  return prepared && statement == &refused ? SQL_SUCCESS : SQL_INVALID_HANDLE;
}

SQLRETURN SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  const SQLRETURN result = SQLPrepare(statement, text, length);
  return SQL_SUCCEEDED(result) ? SQLExecute(statement) : result;
}

SQLRETURN SQLNumResultCols(SQLHSTMT, SQLSMALLINT* count) {
  *count = 0;
  return SQL_SUCCESS;
}
