#pragma once

// The printers of arguments. They read only what ODBC obliges the application to have put behind a
// pointer, or what a driver has returned there.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tracer/line.h"
#include "tracer/names/constant.h"
#include "tracer/trace_record.h"

namespace zu {

enum class Sign { Signed, Unsigned };

// A view of one argument of a call.
class Argument {
 public:
  // Unless `inputOnly`, the call has succeeded and its outputs can be read.
  Argument(const tagTRACESTR& record, size_t index, bool inputOnly)
      : record_(record),
        index_(index),
        inputOnly_(inputOnly),
        type_(declaredType()),
        width_(exists() ? function().widths[index] : 0) {}

  const FunctionSignature& function() const { return *record_.function; }
  size_t index() const { return index_; }
  bool inputOnly() const { return inputOnly_; }
  bool is(int32_t apiId, size_t index) const {
    return function().apiId == apiId && index_ == index;
  }

  // Both are Unknown for an argument behind the last.
  ArgTypes type() const { return type_; }
  ArgTypes declaredType() const { return exists() ? function().types[index_] : ArgTypes::Unknown; }

  uintptr_t value() const { return exists() ? record_.values[index_] : 0; }
  const void* pointer() const { return reinterpret_cast<const void*>(value()); }

  // The integer that it is, and the one that it points to.
  int64_t number(Sign sign = Sign::Signed) const { return extend(value(), width_, sign); }
  int64_t pointee(Sign sign = Sign::Signed) const;

  // Whether pointee() may be called.
  bool hasOutput() const { return !inputOnly_ && value() != 0; }

  Argument sibling(size_t index) const { return {record_, index, inputOnly_}; }
  Argument next() const { return sibling(index_ + 1); }

  // The same value, taken as another type: at that type's usual width, or at the given one.
  Argument as(ArgTypes type) const;
  Argument as(ArgTypes type, size_t width) const;

 private:
  bool exists() const { return index_ < function().argumentCount; }

  // The low `width` bytes of the bits, as a number of that sign: 0 for an argument behind the
  // last, which has no width.
  static int64_t extend(uint64_t bits, size_t width, Sign sign) {
    if (width == 0) return 0;
    const size_t unused = (sizeof bits - width) * CHAR_BIT;
    bits <<= unused;
    return sign == Sign::Signed ? static_cast<int64_t>(bits) >> unused
                                : static_cast<int64_t>(bits >> unused);
  }

  const tagTRACESTR& record_;
  size_t index_;
  bool inputOnly_;
  ArgTypes type_;
  size_t width_;
};

inline constexpr size_t kTypeNameColumns = 18;

// The ODBC name of the type, filled up with blanks.
std::string_view alignedTypeName(ArgTypes type);

// How the line of an argument starts where it has no stamp: two tabs, the aligned type name and a
// blank. So many bytes of it may be read, of which the first kPlainHeadLength are the head.
inline constexpr size_t kPlainHeadLength = 2 + kTypeNameColumns + 1;
inline constexpr size_t kPlainHeadRoom = 32;

// Prints whatever the type calls for, to the end of the line.
void printArgument(Line& line, const Argument& argument);

// The whole line of an argument that has no stamp: two tabs, the aligned type name, a blank, and
// the value.
void printArgumentLine(Line& line, const Argument& argument);

// End the line of an integer with the name of its value, where it has one.
void printName(Line& line, const Argument& argument);
void printName(Line& line, int64_t value, ConstantTable names);

// An untyped pointer, as what the other arguments make of it.
void printUntyped(Line& line, const Argument& argument);
void printAttributeValue(Line& line, const Argument& argument, int64_t attribute,
                         ConstantTable attributes);

// A text, whose lengths are in the arguments that follow it.
void printText(Line& line, const Argument& argument, bool wide);

}  // namespace zu
