#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "foundation/core/flags.h"

namespace zu {

// What the value of an attribute, a field or an information type is.
enum class ValueKind : uint32_t {
  None = 0,
  Short = 0x1,
  Number = 0x2,  // 32 bits
  BitMask = 0x4,
  Handle = 0x8,
  Text = 0x10,
  UnsignedShortPointer = 0x100,
  SignedPointer = 0x200,
  UnsignedPointer = 0x400,
  Pointer = 0x800,
  Descriptor = 0x8000,
  Array = 0x10000,
  Deferred = 0x20000,      // a pointer that the driver keeps for later
  PointerSized = 0x40000,  // with Number
  Length = Number | PointerSized,
};

template <>
inline constexpr bool kIsFlagSet<ValueKind> = true;

// A row in a table of ODBC constants.
struct tagDFTARRAY {
  int32_t value;
  const char* name;
  ValueKind valueKind = ValueKind::None;
};

using ConstantTable = std::span<const tagDFTARRAY>;

// The first row that has the value, or null.
inline const tagDFTARRAY* findConstant(ConstantTable table, int64_t value) {
  const auto row = std::ranges::find(table, value, &tagDFTARRAY::value);
  return row == table.end() ? nullptr : &*row;
}

}  // namespace zu

// The row of a macro from the ODBC headers.
// clang-format off
#define ZU_NAMED(constant) {constant, #constant}
#define ZU_TYPED(constant, kind) {constant, #constant, ::zu::ValueKind::kind}
// clang-format on
