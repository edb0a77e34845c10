#pragma once

// Which table of constants belongs to which argument.

#include <cstddef>

#include "tracer/names/constant.h"
#include "tracer/trace_record.h"

namespace zu {

// The names for the values of an integer argument; empty when they have none.
ConstantTable namesFor(const FunctionSignature& function, size_t index);

// An untyped pointer whose meaning depends on the attribute that another argument selects.
struct AttributeValue {
  int32_t apiId;
  size_t index;
  size_t attributeIndex;
  ConstantTable attributes;
};

// Null for all other arguments.
const AttributeValue* findAttributeValue(const FunctionSignature& function, size_t index);

}  // namespace zu
