#pragma once

// After a connect the tracer queries the driver for the side file, and that erases the warnings
// of the connect. So the hook copies them first, and answers the diagnostic functions from the copy
// until the application's next call on the connection would have erased them anyway.

#include <cstdint>
#include <optional>
#include <type_traits>

#include "tracer/odbc.h"

namespace zu {

// TraceReturn, for a connect that has succeeded.
void returnKeepingDiagnostics(int16_t handle, SQLRETURN result, SQLHDBC connection);

// Any handle may be given.
void dropDiagnostics(SQLHANDLE handle);

// The diagnostic functions. They give nothing where the driver manager is to answer.
template <bool kWide>
struct KeptAnswers {
  using Unit = std::conditional_t<kWide, SQLWCHAR, SQLCHAR>;

  static std::optional<SQLRETURN> getDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record,
                                             Unit* state, SQLINTEGER* native, Unit* message,
                                             SQLSMALLINT capacity, SQLSMALLINT* length);

  static std::optional<SQLRETURN> getDiagField(SQLSMALLINT type, SQLHANDLE handle,
                                               SQLSMALLINT record, SQLSMALLINT field,
                                               SQLPOINTER value, SQLSMALLINT size,
                                               SQLSMALLINT* length);

  static std::optional<SQLRETURN> error(SQLHENV environment, SQLHDBC connection, SQLHSTMT statement,
                                        Unit* state, SQLINTEGER* native, Unit* message,
                                        SQLSMALLINT capacity, SQLSMALLINT* length);
};

extern template struct KeptAnswers<false>;
extern template struct KeptAnswers<true>;

}  // namespace zu
