#pragma once

// The side file's queries erase a connection's diagnostics, which the program may still read after
// its connect. So they wait for the program's next call on that connection that certainly reaches
// the driver, and for which the driver manager clears the diagnostics anyway: one that allocates a
// statement or descriptor on it, ends a transaction on it, translates a statement, disconnects or
// frees it. Calls that the driver manager may answer itself, such as reading an attribute that it
// keeps, leave the diagnostics as they were, and so the queries wait past them.

#include "tracer/odbc.h"

namespace zu {
struct TracerLibrary;
}

namespace zu {

// A connect has just succeeded. Where too many connections wait already, its queries are made now.
void awaitDescription(const TracerLibrary& tracer, SQLHDBC connection);

// Makes the queries if the handle is a connection that waits for them. Any handle may be given.
void describeIfAwaited(const TracerLibrary& tracer, SQLHANDLE handle);

// Whether a call of the function clears the diagnostics of the connection that it is given.
constexpr bool clearsConnection(int apiId) {
  switch (apiId) {
    case SQL_API_SQLALLOCHANDLE:
    case SQL_API_SQLALLOCSTMT:
    case SQL_API_SQLDISCONNECT:
    case SQL_API_SQLENDTRAN:
    case SQL_API_SQLFREECONNECT:
    case SQL_API_SQLFREEHANDLE:
    case SQL_API_SQLNATIVESQL:
    case SQL_API_SQLTRANSACT: return true;
    default: return false;
  }
}

}  // namespace zu
