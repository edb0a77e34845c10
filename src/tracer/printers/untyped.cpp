// Untyped pointers: the values of attributes, the answers to queries, and the data of SQLGetData.

#include "tracer/names/tables.h"
#include "tracer/odbc.h"
#include "tracer/printers/argument.h"
#include "tracer/printers/printers.h"

namespace zu {
namespace {

// The arguments of SQLGetData.
constexpr size_t kTargetType = 2;
constexpr size_t kTarget = 3;
constexpr size_t kIndicator = 5;

bool isQuery(const FunctionSignature& function) {
  switch (function.apiId) {
    case SQL_API_SQLCOLATTRIBUTE:
    case SQL_API_SQLGETCONNECTATTR:
    case SQL_API_SQLGETENVATTR:
    case SQL_API_SQLGETINFO:
    case SQL_API_SQLGETSTMTATTR: return true;
    default: return false;
  }
}

// A query is given a place for the value, where a setter is given the value itself.
Argument asAnswer(const Argument& argument, ValueKind kind) {
  if (argument.function().apiId == SQL_API_SQLCOLATTRIBUTE) {
    // This is the place for a number, which a field that is a text leaves untouched.
    return argument.as(has(kind, ValueKind::Text) ? ArgTypes::PlainPointer : ArgTypes::LenPtr);
  }
  switch (kind) {
    case ValueKind::Short: return argument.as(ArgTypes::UWordPtr);
    case ValueKind::Number: return argument.as(ArgTypes::UDWordPtr);
    case ValueKind::Length: return argument.as(ArgTypes::ULenPtr);
    case ValueKind::BitMask: return argument.as(ArgTypes::HandlePtr, sizeof(SQLUINTEGER));
    case ValueKind::Handle: return argument.as(ArgTypes::HandlePtr);
    default: return argument.as(GatorToAType(kind, argument.function().wide));
  }
}

Argument asFetchedData(const Argument& target) {
  const auto cType = static_cast<int16_t>(target.sibling(kTargetType).value());
  const Argument indicator = target.sibling(kIndicator);
  const bool isNull = indicator.hasOutput() && indicator.pointee() == SQL_NULL_DATA;
  const auto number = [&](ArgTypes pointerType, size_t width) {
    return target.as(isNull ? ArgTypes::PlainPointer : pointerType, width);
  };
  switch (cType) {
    case SQL_C_ULONG: return number(ArgTypes::UDWordPtr, sizeof(SQLUINTEGER));
    case SQL_C_SLONG: return number(ArgTypes::SDWordPtr, sizeof(SQLINTEGER));
    case SQL_C_USHORT: return number(ArgTypes::UWordPtr, sizeof(SQLUSMALLINT));
    case SQL_C_SSHORT: return number(ArgTypes::SWordPtr, sizeof(SQLSMALLINT));
    case SQL_C_TINYINT: return number(ArgTypes::SWordPtr, sizeof(SQLSCHAR));
    case SQL_C_BIT: return number(ArgTypes::UWordPtr, sizeof(SQLCHAR));
    default: return target.as(CTypeToAType(cType));
  }
}

}  // namespace

void printUntyped(Line& line, const Argument& argument) {
  if (argument.is(SQL_API_SQLGETDATA, kTarget)) {
    printArgument(line, asFetchedData(argument));
  } else if (const auto* value = findAttributeValue(argument.function(), argument.index())) {
    // All of it counts: in its low bits, a driver's own attribute may look like one with a text.
    const auto attribute = static_cast<intptr_t>(argument.sibling(value->attributeIndex).value());
    printAttributeValue(line, argument, attribute, value->attributes);
  } else {
    line << Address{argument.value()} << '\n';
  }
}

void printAttributeValue(Line& line, const Argument& argument, int64_t attribute,
                         ConstantTable attributes) {
  const tagDFTARRAY* row = findConstant(attributes, attribute);
  if (!row) {
    line << " [Unknown attribute " << Decimal{attribute} << "]\n";
    return;
  }
  const ArgTypes type = GatorToAType(row->valueKind, argument.function().wide);
  if (type == ArgTypes::Ptr) {
    line << Address{argument.value()} << '\n';
  } else if (isQuery(argument.function())) {
    printArgument(line, asAnswer(argument, row->valueKind));
  } else {
    printArgument(line, argument.as(type));
  }
}

ArgTypes GatorToAType(ValueKind kind, bool wide) {
  if (has(kind, ValueKind::Text)) return wide ? ArgTypes::SqlWCharPtr : ArgTypes::SqlCharPtr;
  if (has(kind, ValueKind::Short)) return ArgTypes::UWord;
  if (has(kind, ValueKind::BitMask | ValueKind::Handle)) return ArgTypes::HEnv;
  if (has(kind, ValueKind::Number)) return ArgTypes::UDWord;
  if (has(kind, ValueKind::UnsignedShortPointer)) return ArgTypes::UWordPtr;
  if (has(kind, ValueKind::SignedPointer)) return ArgTypes::SDWordPtr;
  if (has(kind, ValueKind::UnsignedPointer)) return ArgTypes::UDWordPtr;
  if (has(kind, ValueKind::Pointer)) return ArgTypes::Ptr;
  if (has(kind, ValueKind::Deferred)) return ArgTypes::SWordPtr;
  return ArgTypes::HEnv;
}

ArgTypes CTypeToAType(int16_t cType) {
  switch (cType) {
    case SQL_C_ULONG: return ArgTypes::UDWord;
    case SQL_C_USHORT: return ArgTypes::UWord;
    case SQL_C_SLONG: return ArgTypes::SDWord;
    case SQL_C_SSHORT:
    case SQL_C_TINYINT: return ArgTypes::SmallInt;
    case SQL_C_WCHAR: return ArgTypes::WCharPtr;
    case SQL_C_BIT: return ArgTypes::Bool;
    case SQL_C_CHAR: return ArgTypes::SqlCharPtr;
    default: return ArgTypes::Unknown;
  }
}

}  // namespace zu
