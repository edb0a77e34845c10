#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zu {

// How an argument is named and printed. How wide it is depends on the function.
enum class ArgTypes : uint8_t {
  Unknown = 0,
  HEnv = 1,
  HDbcPtr = 2,
  HEnvPtr = 3,
  HDbc = 4,
  HStmtPtr = 5,
  HStmt = 6,
  UWord = 7,
  SWord = 8,
  Ptr = 9,
  SDWord = 10,
  SDWordPtr = 11,
  SWordPtr = 12,
  UCharPtr = 13,
  UDWordPtr = 14,
  UDWord = 15,
  HWnd = 16,
  UWordPtr = 17,
  PtrPtr = 18,
  Bool = 19,
  SmallInt = 20,
  Handle = 21,
  HandlePtr = 22,
  Statement = 23,
  Integer = 24,
  Pointer = 25,
  IntegerPtr = 26,
  SmallIntPtr = 27,
  Descriptor = 28,
  Connection = 29,
  SqlCharPtr = 30,
  Environment = 31,
  PlainPointer = 32,
  UShort = 33,
  WCharPtr = 34,
  SqlWCharPtr = 35,
  Len = 36,
  ULen = 37,
  LenPtr = 38,
  ULenPtr = 39,
};

inline constexpr size_t kMaxArguments = 20;

// How a block names its function: the name and a blank, made once, with room to be copied in one
// piece. A name too long for the room is copied by its length.
struct BlockHeading {
  static constexpr size_t kRoom = 32;

  constexpr explicit BlockHeading(std::string_view name) {
    if (name.size() >= kRoom) return;
    std::ranges::copy(name, text.begin());
    text[name.size()] = ' ';
    length = name.size() + 1;
  }

  std::array<char, kRoom> text{};
  size_t length = 0;
};

// What all calls of one ODBC function have in common.
struct FunctionSignature {
  std::string_view name;
  int32_t apiId;  // the SQL_API_ number, which a wide function shares with its narrow twin
  bool wide;
  size_t argumentCount;
  std::array<ArgTypes, kMaxArguments> types;
  std::array<uint8_t, kMaxArguments> widths;  // the bytes of an integer, or of what is pointed to
  BlockHeading heading = BlockHeading(name);
};

// One ODBC call. What its arguments point to is not copied, but read when a block is written.
struct tagTRACESTR {
  const FunctionSignature* function;            // outlives the record
  int64_t enteredAt;                            // in microseconds; 0 when the call is not timed
  std::array<uintptr_t, kMaxArguments> values;  // signed integers are sign-extended
};

}  // namespace zu
