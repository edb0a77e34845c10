#pragma once

// The small choices that single functions offer.

#include "tracer/names/constant.h"
#include "tracer/odbc.h"

namespace zu {

inline constexpr tagDFTARRAY driverCompletionTable[] = {
    ZU_NAMED(SQL_DRIVER_NOPROMPT),
    ZU_NAMED(SQL_DRIVER_COMPLETE),
    ZU_NAMED(SQL_DRIVER_PROMPT),
    ZU_NAMED(SQL_DRIVER_COMPLETE_REQUIRED),
};

inline constexpr tagDFTARRAY fetchDirectionTable[] = {
    ZU_NAMED(SQL_FETCH_FIRST),
    ZU_NAMED(SQL_FETCH_NEXT),
};

inline constexpr tagDFTARRAY paramTypeTable[] = {
    ZU_NAMED(SQL_PARAM_INPUT),
    ZU_NAMED(SQL_PARAM_INPUT_OUTPUT),
    ZU_NAMED(SQL_PARAM_OUTPUT),
};

inline constexpr tagDFTARRAY freeStmtOptionTable[] = {
    ZU_NAMED(SQL_CLOSE),
    ZU_NAMED(SQL_DROP),
    ZU_NAMED(SQL_UNBIND),
    ZU_NAMED(SQL_RESET_PARAMS),
};

inline constexpr tagDFTARRAY fetchOrientationTable[] = {
    ZU_NAMED(SQL_FETCH_NEXT),     ZU_NAMED(SQL_FETCH_FIRST),    ZU_NAMED(SQL_FETCH_LAST),
    ZU_NAMED(SQL_FETCH_PRIOR),    ZU_NAMED(SQL_FETCH_ABSOLUTE), ZU_NAMED(SQL_FETCH_RELATIVE),
    ZU_NAMED(SQL_FETCH_BOOKMARK),
};

inline constexpr tagDFTARRAY setPosOperationTable[] = {
    ZU_NAMED(SQL_POSITION), ZU_NAMED(SQL_REFRESH), ZU_NAMED(SQL_UPDATE),
    ZU_NAMED(SQL_DELETE),   ZU_NAMED(SQL_ADD),
};

inline constexpr tagDFTARRAY lockTypeTable[] = {
    ZU_NAMED(SQL_LOCK_NO_CHANGE),
    ZU_NAMED(SQL_LOCK_EXCLUSIVE),
    ZU_NAMED(SQL_LOCK_UNLOCK),
};

inline constexpr tagDFTARRAY indexUniqueTable[] = {
    ZU_NAMED(SQL_INDEX_UNIQUE),
    ZU_NAMED(SQL_INDEX_ALL),
};

inline constexpr tagDFTARRAY accuracyTable[] = {
    ZU_NAMED(SQL_QUICK),
    ZU_NAMED(SQL_ENSURE),
};

inline constexpr tagDFTARRAY identifierTypeTable[] = {
    ZU_NAMED(SQL_BEST_ROWID),
    ZU_NAMED(SQL_ROWVER),
};

inline constexpr tagDFTARRAY scopeTable[] = {
    ZU_NAMED(SQL_SCOPE_CURROW),
    ZU_NAMED(SQL_SCOPE_TRANSACTION),
    ZU_NAMED(SQL_SCOPE_SESSION),
};

inline constexpr tagDFTARRAY nullableTable[] = {
    ZU_NAMED(SQL_NO_NULLS),
    ZU_NAMED(SQL_NULLABLE),
};

inline constexpr tagDFTARRAY concurrencyTable[] = {
    ZU_NAMED(SQL_CONCUR_READ_ONLY),
    ZU_NAMED(SQL_CONCUR_LOCK),
    ZU_NAMED(SQL_CONCUR_ROWVER),
    ZU_NAMED(SQL_CONCUR_VALUES),
};

inline constexpr tagDFTARRAY completionTypeTable[] = {
    ZU_NAMED(SQL_COMMIT),
    ZU_NAMED(SQL_ROLLBACK),
};

inline constexpr tagDFTARRAY handleTypeTable[] = {
    ZU_NAMED(SQL_HANDLE_ENV),  ZU_NAMED(SQL_HANDLE_DBC),  ZU_NAMED(SQL_HANDLE_STMT),
    ZU_NAMED(SQL_HANDLE_SENV), ZU_NAMED(SQL_HANDLE_DESC),
};

}  // namespace zu
