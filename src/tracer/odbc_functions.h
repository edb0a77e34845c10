#pragma once

// The ODBC functions that are traced. The trace entry points and the hook are both made from this
// list; their parameter types come from the system's declaration of each function.

#include <cstddef>
#include <string_view>
#include <tuple>

#include "tracer/odbc.h"

// Calls X(name, API number, number of arguments, the ArgTypes of the arguments...) for each.
// clang-format off
#define ZU_ODBC_FUNCTIONS(X)                                                                       \
  X(SQLAllocConnect, SQL_API_SQLALLOCCONNECT, 2, HEnv, HDbcPtr)                                    \
  X(SQLAllocEnv, SQL_API_SQLALLOCENV, 1, HEnvPtr)                                                  \
  X(SQLAllocHandle, SQL_API_SQLALLOCHANDLE, 3, SmallInt, Handle, HandlePtr)                        \
  X(SQLAllocHandleStd, SQL_API_SQLALLOCHANDLESTD, 3, SmallInt, Handle, HandlePtr)                  \
  X(SQLAllocHandleStdW, SQL_API_SQLALLOCHANDLESTD, 3, SmallInt, Handle, HandlePtr)                 \
  X(SQLAllocStmt, SQL_API_SQLALLOCSTMT, 2, HDbc, HStmtPtr)                                         \
  X(SQLBindCol, SQL_API_SQLBINDCOL, 6, HStmt, UWord, SWord, Ptr, Len, LenPtr)                      \
  X(SQLBindParam, SQL_API_SQLBINDPARAM, 8, Statement, SmallInt, SmallInt, SmallInt, Integer,       \
    SmallInt, Pointer, IntegerPtr)                                                                 \
  X(SQLBindParameter, SQL_API_SQLBINDPARAMETER, 10, HStmt, UWord, SWord, SWord, SWord, ULen,       \
    SWord, Ptr, Len, LenPtr)                                                                       \
  X(SQLBrowseConnect, SQL_API_SQLBROWSECONNECT, 6, HDbc, UCharPtr, SWord, UCharPtr, SWord,         \
    SWordPtr)                                                                                      \
  X(SQLBrowseConnectW, SQL_API_SQLBROWSECONNECT, 6, HDbc, WCharPtr, SWord, WCharPtr, SWord,        \
    SWordPtr)                                                                                      \
  X(SQLBulkOperations, SQL_API_SQLBULKOPERATIONS, 2, Statement, SmallInt)                          \
  X(SQLCancel, SQL_API_SQLCANCEL, 1, HStmt)                                                        \
  X(SQLCloseCursor, SQL_API_SQLCLOSECURSOR, 1, Statement)                                          \
  X(SQLColAttribute, SQL_API_SQLCOLATTRIBUTE, 7, Statement, SmallInt, SmallInt, Pointer, SmallInt, \
    SmallIntPtr, Pointer)                                                                          \
  X(SQLColAttributeW, SQL_API_SQLCOLATTRIBUTE, 7, Statement, SmallInt, SmallInt, Pointer,          \
    SmallInt, SmallIntPtr, Pointer)                                                                \
  X(SQLColAttributes, SQL_API_SQLCOLATTRIBUTES, 7, HStmt, UWord, UWord, Ptr, SWord, SWordPtr,      \
    LenPtr)                                                                                        \
  X(SQLColAttributesW, SQL_API_SQLCOLATTRIBUTES, 7, HStmt, UWord, UWord, Ptr, SWord, SWordPtr,     \
    SDWordPtr)                                                                                     \
  X(SQLColumnPrivileges, SQL_API_SQLCOLUMNPRIVILEGES, 9, HStmt, UCharPtr, SWord, UCharPtr, SWord,  \
    UCharPtr, SWord, UCharPtr, SWord)                                                              \
  X(SQLColumnPrivilegesW, SQL_API_SQLCOLUMNPRIVILEGES, 9, HStmt, WCharPtr, SWord, WCharPtr, SWord, \
    WCharPtr, SWord, WCharPtr, SWord)                                                              \
  X(SQLColumns, SQL_API_SQLCOLUMNS, 9, HStmt, UCharPtr, SWord, UCharPtr, SWord, UCharPtr, SWord,   \
    UCharPtr, SWord)                                                                               \
  X(SQLColumnsW, SQL_API_SQLCOLUMNS, 9, HStmt, WCharPtr, SWord, WCharPtr, SWord, WCharPtr, SWord,  \
    WCharPtr, SWord)                                                                               \
  X(SQLConnect, SQL_API_SQLCONNECT, 7, HDbc, UCharPtr, SWord, UCharPtr, SWord, UCharPtr, SWord)    \
  X(SQLConnectW, SQL_API_SQLCONNECT, 7, HDbc, WCharPtr, SWord, WCharPtr, SWord, WCharPtr, SWord)   \
  X(SQLCopyDesc, SQL_API_SQLCOPYDESC, 2, Descriptor, Descriptor)                                   \
  X(SQLDataSources, SQL_API_SQLDATASOURCES, 8, HEnv, UWord, UCharPtr, SWord, SWordPtr, UCharPtr,   \
    SWord, SWordPtr)                                                                               \
  X(SQLDataSourcesW, SQL_API_SQLDATASOURCES, 8, HEnv, UWord, WCharPtr, SWord, SWordPtr, WCharPtr,  \
    SWord, SWordPtr)                                                                               \
  X(SQLDescribeCol, SQL_API_SQLDESCRIBECOL, 9, HStmt, UWord, UCharPtr, SWord, SWordPtr, SWordPtr,  \
    ULenPtr, SWordPtr, SWordPtr)                                                                   \
  X(SQLDescribeColW, SQL_API_SQLDESCRIBECOL, 9, HStmt, UWord, WCharPtr, SWord, SWordPtr, SWordPtr, \
    UDWordPtr, SWordPtr, SWordPtr)                                                                 \
  X(SQLDescribeParam, SQL_API_SQLDESCRIBEPARAM, 6, HStmt, UWord, SWordPtr, UDWordPtr, SWordPtr,    \
    SWordPtr)                                                                                      \
  X(SQLDisconnect, SQL_API_SQLDISCONNECT, 1, HDbc)                                                 \
  X(SQLDriverConnect, SQL_API_SQLDRIVERCONNECT, 8, HDbc, HWnd, UCharPtr, SWord, UCharPtr, SWord,   \
    SWordPtr, UWord)                                                                               \
  X(SQLDriverConnectW, SQL_API_SQLDRIVERCONNECT, 8, HDbc, HWnd, WCharPtr, SWord, WCharPtr, SWord,  \
    SWordPtr, UWord)                                                                               \
  X(SQLDrivers, SQL_API_SQLDRIVERS, 8, HEnv, UWord, UCharPtr, SWord, SWordPtr, UCharPtr, SWord,    \
    SWordPtr)                                                                                      \
  X(SQLDriversW, SQL_API_SQLDRIVERS, 8, HEnv, UWord, WCharPtr, SWord, SWordPtr, WCharPtr, SWord,   \
    SWordPtr)                                                                                      \
  X(SQLEndTran, SQL_API_SQLENDTRAN, 3, SmallInt, Handle, SmallInt)                                 \
  X(SQLError, SQL_API_SQLERROR, 8, HEnv, HDbc, HStmt, UCharPtr, SDWordPtr, UCharPtr, SWord,        \
    SWordPtr)                                                                                      \
  X(SQLErrorW, SQL_API_SQLERROR, 8, HEnv, HDbc, HStmt, WCharPtr, SDWordPtr, WCharPtr, SWord,       \
    SWordPtr)                                                                                      \
  X(SQLExecDirect, SQL_API_SQLEXECDIRECT, 3, HStmt, UCharPtr, SDWord)                              \
  X(SQLExecDirectW, SQL_API_SQLEXECDIRECT, 3, HStmt, WCharPtr, SDWord)                             \
  X(SQLExecute, SQL_API_SQLEXECUTE, 1, HStmt)                                                      \
  X(SQLExtendedFetch, SQL_API_SQLEXTENDEDFETCH, 5, HStmt, UWord, SDWord, UDWordPtr, UWordPtr)      \
  X(SQLFetch, SQL_API_SQLFETCH, 1, HStmt)                                                          \
  X(SQLFetchScroll, SQL_API_SQLFETCHSCROLL, 3, Statement, SmallInt, Integer)                       \
  X(SQLForeignKeys, SQL_API_SQLFOREIGNKEYS, 13, HStmt, UCharPtr, SWord, UCharPtr, SWord, UCharPtr, \
    SWord, UCharPtr, SWord, UCharPtr, SWord, UCharPtr, SWord)                                      \
  X(SQLForeignKeysW, SQL_API_SQLFOREIGNKEYS, 13, HStmt, WCharPtr, SWord, WCharPtr, SWord,          \
    WCharPtr, SWord, WCharPtr, SWord, WCharPtr, SWord, WCharPtr, SWord)                            \
  X(SQLFreeConnect, SQL_API_SQLFREECONNECT, 1, HDbc)                                               \
  X(SQLFreeEnv, SQL_API_SQLFREEENV, 1, HEnv)                                                       \
  X(SQLFreeHandle, SQL_API_SQLFREEHANDLE, 2, SmallInt, Handle)                                     \
  X(SQLFreeStmt, SQL_API_SQLFREESTMT, 2, HStmt, UWord)                                             \
  X(SQLGetConnectAttr, SQL_API_SQLGETCONNECTATTR, 5, Connection, Integer, Pointer, Integer,        \
    IntegerPtr)                                                                                    \
  X(SQLGetConnectAttrW, SQL_API_SQLGETCONNECTATTR, 5, Connection, Integer, Pointer, Integer,       \
    IntegerPtr)                                                                                    \
  X(SQLGetConnectOption, SQL_API_SQLGETCONNECTOPTION, 3, HDbc, UWord, Ptr)                         \
  X(SQLGetConnectOptionW, SQL_API_SQLGETCONNECTOPTION, 3, HDbc, UWord, Ptr)                        \
  X(SQLGetCursorName, SQL_API_SQLGETCURSORNAME, 4, HStmt, UCharPtr, SWord, SWordPtr)               \
  X(SQLGetCursorNameW, SQL_API_SQLGETCURSORNAME, 4, HStmt, WCharPtr, SWord, SWordPtr)              \
  X(SQLGetData, SQL_API_SQLGETDATA, 6, HStmt, UWord, SWord, Ptr, SDWord, SDWordPtr)                \
  X(SQLGetDescField, SQL_API_SQLGETDESCFIELD, 6, Descriptor, SmallInt, SmallInt, Pointer, Integer, \
    IntegerPtr)                                                                                    \
  X(SQLGetDescFieldW, SQL_API_SQLGETDESCFIELD, 6, Descriptor, SmallInt, SmallInt, Pointer,         \
    Integer, IntegerPtr)                                                                           \
  X(SQLGetDescRec, SQL_API_SQLGETDESCREC, 11, Descriptor, SmallInt, SqlCharPtr, SmallInt,          \
    SmallIntPtr, SmallIntPtr, SmallIntPtr, IntegerPtr, SmallIntPtr, SmallIntPtr, SmallIntPtr)      \
  X(SQLGetDescRecW, SQL_API_SQLGETDESCREC, 11, Descriptor, SmallInt, SqlWCharPtr, SmallInt,        \
    SmallIntPtr, SmallIntPtr, SmallIntPtr, IntegerPtr, SmallIntPtr, SmallIntPtr, SmallIntPtr)      \
  X(SQLGetDiagField, SQL_API_SQLGETDIAGFIELD, 7, SmallInt, Handle, SmallInt, SmallInt, Pointer,    \
    SmallInt, SmallIntPtr)                                                                         \
  X(SQLGetDiagFieldW, SQL_API_SQLGETDIAGFIELD, 7, SmallInt, Handle, SmallInt, SmallInt, Pointer,   \
    SmallInt, SmallIntPtr)                                                                         \
  X(SQLGetDiagRec, SQL_API_SQLGETDIAGREC, 8, SmallInt, Handle, SmallInt, SqlCharPtr, IntegerPtr,   \
    SqlCharPtr, SmallInt, SmallIntPtr)                                                             \
  X(SQLGetDiagRecW, SQL_API_SQLGETDIAGREC, 8, SmallInt, Handle, SmallInt, SqlWCharPtr, IntegerPtr, \
    SqlWCharPtr, SmallInt, SmallIntPtr)                                                            \
  X(SQLGetEnvAttr, SQL_API_SQLGETENVATTR, 5, Environment, Integer, Pointer, Integer, IntegerPtr)   \
  X(SQLGetFunctions, SQL_API_SQLGETFUNCTIONS, 3, HDbc, UWord, UWordPtr)                            \
  X(SQLGetInfo, SQL_API_SQLGETINFO, 5, HDbc, UWord, Ptr, SWord, SWordPtr)                          \
  X(SQLGetInfoW, SQL_API_SQLGETINFO, 5, HDbc, UWord, Ptr, SWord, SWordPtr)                         \
  X(SQLGetStmtAttr, SQL_API_SQLGETSTMTATTR, 5, Statement, Integer, Pointer, Integer, IntegerPtr)   \
  X(SQLGetStmtAttrW, SQL_API_SQLGETSTMTATTR, 5, Statement, Integer, Pointer, Integer, IntegerPtr)  \
  X(SQLGetStmtOption, SQL_API_SQLGETSTMTOPTION, 3, HStmt, UWord, Ptr)                              \
  X(SQLGetTypeInfo, SQL_API_SQLGETTYPEINFO, 2, HStmt, SWord)                                       \
  X(SQLGetTypeInfoW, SQL_API_SQLGETTYPEINFO, 2, HStmt, SWord)                                      \
  X(SQLMoreResults, SQL_API_SQLMORERESULTS, 1, HStmt)                                              \
  X(SQLNativeSql, SQL_API_SQLNATIVESQL, 6, HDbc, UCharPtr, SDWord, UCharPtr, SDWord, SDWordPtr)    \
  X(SQLNativeSqlW, SQL_API_SQLNATIVESQL, 6, HDbc, WCharPtr, SDWord, WCharPtr, SDWord, SDWordPtr)   \
  X(SQLNumParams, SQL_API_SQLNUMPARAMS, 2, HStmt, SWordPtr)                                        \
  X(SQLNumResultCols, SQL_API_SQLNUMRESULTCOLS, 2, HStmt, SWordPtr)                                \
  X(SQLParamData, SQL_API_SQLPARAMDATA, 2, HStmt, PtrPtr)                                          \
  X(SQLParamOptions, SQL_API_SQLPARAMOPTIONS, 3, HStmt, UDWord, UDWordPtr)                         \
  X(SQLPrepare, SQL_API_SQLPREPARE, 3, HStmt, UCharPtr, SDWord)                                    \
  X(SQLPrepareW, SQL_API_SQLPREPARE, 3, HStmt, WCharPtr, SDWord)                                   \
  X(SQLPrimaryKeys, SQL_API_SQLPRIMARYKEYS, 7, HStmt, UCharPtr, SWord, UCharPtr, SWord, UCharPtr,  \
    SWord)                                                                                         \
  X(SQLPrimaryKeysW, SQL_API_SQLPRIMARYKEYS, 7, HStmt, WCharPtr, SWord, WCharPtr, SWord, WCharPtr, \
    SWord)                                                                                         \
  X(SQLProcedureColumns, SQL_API_SQLPROCEDURECOLUMNS, 9, HStmt, UCharPtr, SWord, UCharPtr, SWord,  \
    UCharPtr, SWord, UCharPtr, SWord)                                                              \
  X(SQLProcedureColumnsW, SQL_API_SQLPROCEDURECOLUMNS, 9, HStmt, WCharPtr, SWord, WCharPtr, SWord, \
    WCharPtr, SWord, WCharPtr, SWord)                                                              \
  X(SQLProcedures, SQL_API_SQLPROCEDURES, 7, HStmt, UCharPtr, SWord, UCharPtr, SWord, UCharPtr,    \
    SWord)                                                                                         \
  X(SQLProceduresW, SQL_API_SQLPROCEDURES, 7, HStmt, WCharPtr, SWord, WCharPtr, SWord, WCharPtr,   \
    SWord)                                                                                         \
  X(SQLPutData, SQL_API_SQLPUTDATA, 3, HStmt, Ptr, Len)                                            \
  X(SQLRowCount, SQL_API_SQLROWCOUNT, 2, HStmt, SDWordPtr)                                         \
  X(SQLSetConnectAttr, SQL_API_SQLSETCONNECTATTR, 4, Connection, Integer, Pointer, Integer)        \
  X(SQLSetConnectAttrW, SQL_API_SQLSETCONNECTATTR, 4, Connection, Integer, Pointer, Integer)       \
  X(SQLSetConnectOption, SQL_API_SQLSETCONNECTOPTION, 3, HDbc, UWord, UDWord)                      \
  X(SQLSetConnectOptionW, SQL_API_SQLSETCONNECTOPTION, 3, HDbc, UWord, UDWord)                     \
  X(SQLSetCursorName, SQL_API_SQLSETCURSORNAME, 3, HStmt, UCharPtr, SWord)                         \
  X(SQLSetCursorNameW, SQL_API_SQLSETCURSORNAME, 3, HStmt, WCharPtr, SWord)                        \
  X(SQLSetDescField, SQL_API_SQLSETDESCFIELD, 5, Descriptor, SmallInt, SmallInt, Pointer, Integer) \
  X(SQLSetDescFieldW, SQL_API_SQLSETDESCFIELD, 5, Descriptor, SmallInt, SmallInt, Pointer,         \
    Integer)                                                                                       \
  X(SQLSetDescRec, SQL_API_SQLSETDESCREC, 10, Descriptor, SmallInt, SmallInt, SmallInt, Integer,   \
    SmallInt, SmallInt, Pointer, IntegerPtr, IntegerPtr)                                           \
  X(SQLSetEnvAttr, SQL_API_SQLSETENVATTR, 4, Environment, Integer, Pointer, Integer)               \
  X(SQLSetParam, SQL_API_SQLSETPARAM, 8, HStmt, UWord, SWord, SWord, ULen, SWord, Ptr, LenPtr)     \
  X(SQLSetPos, SQL_API_SQLSETPOS, 4, HStmt, UWord, UWord, Bool)                                    \
  X(SQLSetScrollOptions, SQL_API_SQLSETSCROLLOPTIONS, 4, HStmt, UWord, SDWord, UWord)              \
  X(SQLSetStmtAttr, SQL_API_SQLSETSTMTATTR, 4, Statement, Integer, Pointer, Integer)               \
  X(SQLSetStmtAttrW, SQL_API_SQLSETSTMTATTR, 4, Statement, Integer, Pointer, Integer)              \
  X(SQLSetStmtOption, SQL_API_SQLSETSTMTOPTION, 3, HStmt, UWord, UDWord)                           \
  X(SQLSpecialColumns, SQL_API_SQLSPECIALCOLUMNS, 10, HStmt, UWord, UCharPtr, SWord, UCharPtr,     \
    SWord, UCharPtr, SWord, UWord, UWord)                                                          \
  X(SQLSpecialColumnsW, SQL_API_SQLSPECIALCOLUMNS, 10, HStmt, UWord, WCharPtr, SWord, WCharPtr,    \
    SWord, WCharPtr, SWord, UWord, UWord)                                                          \
  X(SQLStatistics, SQL_API_SQLSTATISTICS, 9, HStmt, UCharPtr, SWord, UCharPtr, SWord, UCharPtr,    \
    SWord, UWord, UWord)                                                                           \
  X(SQLStatisticsW, SQL_API_SQLSTATISTICS, 9, HStmt, WCharPtr, SWord, WCharPtr, SWord, WCharPtr,   \
    SWord, UWord, UWord)                                                                           \
  X(SQLTablePrivileges, SQL_API_SQLTABLEPRIVILEGES, 7, HStmt, UCharPtr, SWord, UCharPtr, SWord,    \
    UCharPtr, SWord)                                                                               \
  X(SQLTablePrivilegesW, SQL_API_SQLTABLEPRIVILEGES, 7, HStmt, WCharPtr, SWord, WCharPtr, SWord,   \
    WCharPtr, SWord)                                                                               \
  X(SQLTables, SQL_API_SQLTABLES, 9, HStmt, UCharPtr, SWord, UCharPtr, SWord, UCharPtr, SWord,     \
    UCharPtr, SWord)                                                                               \
  X(SQLTablesW, SQL_API_SQLTABLES, 9, HStmt, WCharPtr, SWord, WCharPtr, SWord, WCharPtr, SWord,    \
    WCharPtr, SWord)                                                                               \
  X(SQLTransact, SQL_API_SQLTRANSACT, 3, HEnv, HDbc, UWord)
// clang-format on

// A parameter list like that of the function, and the arguments that pass those parameters on.
#define ZU_PARAMETERS(function, count) ZU_REPEAT_##count(ZU_PARAMETER, function)
#define ZU_ARGUMENTS(count) ZU_REPEAT_##count(ZU_ARGUMENT, )

#define ZU_PARAMETER(function, index) ::zu::ParameterOf<::function, index> argument##index
#define ZU_ARGUMENT(function, index) argument##index

#define ZU_REPEAT_1(item, function) item(function, 0)
#define ZU_REPEAT_2(item, function) ZU_REPEAT_1(item, function), item(function, 1)
#define ZU_REPEAT_3(item, function) ZU_REPEAT_2(item, function), item(function, 2)
#define ZU_REPEAT_4(item, function) ZU_REPEAT_3(item, function), item(function, 3)
#define ZU_REPEAT_5(item, function) ZU_REPEAT_4(item, function), item(function, 4)
#define ZU_REPEAT_6(item, function) ZU_REPEAT_5(item, function), item(function, 5)
#define ZU_REPEAT_7(item, function) ZU_REPEAT_6(item, function), item(function, 6)
#define ZU_REPEAT_8(item, function) ZU_REPEAT_7(item, function), item(function, 7)
#define ZU_REPEAT_9(item, function) ZU_REPEAT_8(item, function), item(function, 8)
#define ZU_REPEAT_10(item, function) ZU_REPEAT_9(item, function), item(function, 9)
#define ZU_REPEAT_11(item, function) ZU_REPEAT_10(item, function), item(function, 10)
#define ZU_REPEAT_12(item, function) ZU_REPEAT_11(item, function), item(function, 11)
#define ZU_REPEAT_13(item, function) ZU_REPEAT_12(item, function), item(function, 12)

namespace zu {

constexpr bool isWide(std::string_view name) { return name.ends_with('W'); }

constexpr bool isConnect(int apiId) {
  return apiId == SQL_API_SQLCONNECT || apiId == SQL_API_SQLDRIVERCONNECT ||
         apiId == SQL_API_SQLBROWSECONNECT;
}

template <typename... Parameters>
std::tuple<Parameters...> parametersOf(SQLRETURN (*function)(Parameters...));

template <auto kFunction, size_t kIndex>
using ParameterOf = std::tuple_element_t<kIndex, decltype(parametersOf(kFunction))>;

}  // namespace zu
