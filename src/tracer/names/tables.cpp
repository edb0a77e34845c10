#include "tracer/names/tables.h"

#include "tracer/names/attributes.h"
#include "tracer/names/data_types.h"
#include "tracer/names/fields.h"
#include "tracer/names/functions.h"
#include "tracer/names/info_types.h"
#include "tracer/names/options.h"

namespace zu {
namespace {

struct NamedArgument {
  int32_t apiId;
  size_t index;
  ConstantTable names;
};

constexpr NamedArgument kNamedArguments[] = {
    {SQL_API_SQLBINDCOL, 2, cDataTypeTable},
    {SQL_API_SQLCOLATTRIBUTE, 2, colAttributeFieldTable},
    {SQL_API_SQLFREESTMT, 1, freeStmtOptionTable},
    {SQL_API_SQLTRANSACT, 2, completionTypeTable},
    {SQL_API_SQLDRIVERCONNECT, 7, driverCompletionTable},
    {SQL_API_SQLGETDATA, 2, cDataTypeTable},
    {SQL_API_SQLGETFUNCTIONS, 1, functionIdTable},
    {SQL_API_SQLGETINFO, 1, infoTypeTable},
    {SQL_API_SQLGETTYPEINFO, 1, sqlDataTypeTable},
    {SQL_API_SQLSETCONNECTOPTION, 1, connectOptionTable},
    {SQL_API_SQLSETSTMTOPTION, 1, stmtOptionTable},
    {SQL_API_SQLSPECIALCOLUMNS, 1, identifierTypeTable},
    {SQL_API_SQLSPECIALCOLUMNS, 8, scopeTable},
    {SQL_API_SQLSPECIALCOLUMNS, 9, nullableTable},
    {SQL_API_SQLSTATISTICS, 7, indexUniqueTable},
    {SQL_API_SQLSTATISTICS, 8, accuracyTable},
    {SQL_API_SQLDATASOURCES, 1, fetchDirectionTable},
    {SQL_API_SQLEXTENDEDFETCH, 1, fetchOrientationTable},
    {SQL_API_SQLSETPOS, 2, setPosOperationTable},
    {SQL_API_SQLSETPOS, 3, lockTypeTable},
    {SQL_API_SQLSETSCROLLOPTIONS, 1, concurrencyTable},
    {SQL_API_SQLDRIVERS, 1, fetchDirectionTable},
    {SQL_API_SQLBINDPARAMETER, 2, paramTypeTable},
    {SQL_API_SQLBINDPARAMETER, 3, cDataTypeTable},
    {SQL_API_SQLBINDPARAMETER, 4, sqlDataTypeTable},
    {SQL_API_SQLALLOCHANDLE, 0, handleTypeTable},
    {SQL_API_SQLBINDPARAM, 2, cDataTypeTable},
    {SQL_API_SQLBINDPARAM, 3, sqlDataTypeTable},
    {SQL_API_SQLENDTRAN, 0, handleTypeTable},
    {SQL_API_SQLFREEHANDLE, 0, handleTypeTable},
    {SQL_API_SQLGETCONNECTATTR, 1, connectAttrGetTable},
    {SQL_API_SQLGETENVATTR, 1, envAttrTable},
    {SQL_API_SQLGETSTMTATTR, 1, stmtOptionTable},
    {SQL_API_SQLSETCONNECTATTR, 1, connectAttrTable},
    {SQL_API_SQLSETDESCFIELD, 2, descFieldTable},
    {SQL_API_SQLSETDESCREC, 2, cDataTypeTable},
    {SQL_API_SQLSETENVATTR, 1, envAttrTable},
    {SQL_API_SQLSETSTMTATTR, 1, stmtAttrTable},
    {SQL_API_SQLFETCHSCROLL, 1, fetchOrientationTable},
};

constexpr AttributeValue kAttributeValues[] = {
    {SQL_API_SQLCOLATTRIBUTE, 6, 2, colAttributesTable},
    {SQL_API_SQLGETINFO, 2, 1, infoTypeTable},
    {SQL_API_SQLGETCONNECTATTR, 2, 1, connectAttrGetTable},
    {SQL_API_SQLGETENVATTR, 2, 1, envAttrTable},
    {SQL_API_SQLGETSTMTATTR, 2, 1, stmtOptionTable},
    {SQL_API_SQLSETCONNECTATTR, 2, 1, connectAttrTable},
    {SQL_API_SQLSETDESCFIELD, 3, 2, descFieldTable},
    {SQL_API_SQLSETENVATTR, 2, 1, envAttrTable},
    {SQL_API_SQLSETSTMTATTR, 2, 1, stmtAttrTable},
};

template <typename Row, size_t kCount>
const Row* findRow(const Row (&rows)[kCount], const FunctionSignature& function, size_t index) {
  const Row* row = std::ranges::find_if(rows, [&](const Row& other) {
    return other.apiId == function.apiId && other.index == index;
  });
  return row == std::end(rows) ? nullptr : row;
}

}  // namespace

ConstantTable namesFor(const FunctionSignature& function, size_t index) {
  const NamedArgument* argument = findRow(kNamedArguments, function, index);
  if (!argument) return {};
  // It shares its number with the function that replaced it.
  return function.name == "SQLColAttributes" ? colAttributesTable : argument->names;
}

const AttributeValue* findAttributeValue(const FunctionSignature& function, size_t index) {
  return findRow(kAttributeValues, function, index);
}

}  // namespace zu
