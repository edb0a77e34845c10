#pragma once

// The side file's queries erase a connection's diagnostics, which the program may still read after
// its connect. So they wait until the program's next call on that connection other than one of the
// diagnostic functions: the driver manager clears the diagnostics for that call anyway.

#include "tracer/odbc.h"

namespace zu {

// A connect has just succeeded. Where too many connections wait already, its queries are made now.
void awaitDescription(SQLHDBC connection);

// Makes the queries if the handle is a connection that waits for them. Any handle may be given.
void describeIfAwaited(SQLHANDLE handle);

}  // namespace zu
