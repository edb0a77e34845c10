#pragma once

// The functions of the driver manager and of its installer library that the tracer calls. Each is
// found on its first call, in the library that the process has loaded, or loads now. The tracer
// links neither library, so that loading it brings none of their names into a process. Where a
// library or function is missing, the driver manager's calls give SQL_ERROR, and the installer's
// gives the default text, as for a key that is absent.

#include "tracer/odbc.h"

namespace zu {

SQLRETURN driverManagerGetInfo(SQLHDBC connection, SQLUSMALLINT infoType, SQLPOINTER value,
                               SQLSMALLINT size, SQLSMALLINT* length);

SQLRETURN driverManagerGetDiagRec(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record,
                                  SQLCHAR* state, SQLINTEGER* nativeError, SQLCHAR* message,
                                  SQLSMALLINT size, SQLSMALLINT* length);

int installerGetPrivateProfileString(const char* section, const char* key, const char* fallback,
                                     char* value, int size, const char* fileName);

}  // namespace zu
