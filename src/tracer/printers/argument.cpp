#include "tracer/printers/argument.h"

#include <array>
#include <cstring>

#include "foundation/core/flags.h"
#include "tracer/names/tables.h"
#include "tracer/odbc.h"

namespace zu {
namespace {

constexpr size_t kNumberColumns = 8;
constexpr size_t kLengthColumns = 20;

enum class Style {
  Unknown,
  Handle,
  Choice,  // an integer that may have a name
  Number,
  Length,
  HandleOutput,
  NumberOutput,
  Untyped,
  Text,
  WideText,
};

struct TypeInfo {
  constexpr TypeInfo(std::string_view odbcName, Style printedAs, size_t usualWidth = sizeof(void*),
                     Sign numberSign = Sign::Unsigned)
      : style(printedAs), width(usualWidth), sign(numberSign) {
    std::fill_n(head.begin(), kPlainHeadLength, ' ');
    head[0] = head[1] = '\t';
    std::ranges::copy(odbcName, &head[kNameAt]);
  }

  static constexpr size_t kNameAt = 2;
  std::array<char, kPlainHeadRoom> head{};
  Style style;
  size_t width;
  Sign sign;
};

// In the order of ArgTypes.
constexpr TypeInfo kTypes[] = {
    {"", Style::Unknown},
    {"HENV", Style::Handle},
    {"HDBC *", Style::HandleOutput},
    {"HENV *", Style::HandleOutput},
    {"HDBC", Style::Handle},
    {"HSTMT *", Style::HandleOutput},
    {"HSTMT", Style::Handle},
    {"UWORD", Style::Choice, sizeof(UWORD)},
    {"SWORD", Style::Choice, sizeof(SWORD), Sign::Signed},
    {"PTR", Style::Untyped},
    {"SDWORD", Style::Number, sizeof(SDWORD), Sign::Signed},
    {"SDWORD *", Style::NumberOutput, sizeof(SDWORD), Sign::Signed},
    {"SWORD *", Style::NumberOutput, sizeof(SWORD), Sign::Signed},
    {"UCHAR *", Style::Text},
    {"UDWORD *", Style::NumberOutput, sizeof(UDWORD)},
    {"UDWORD", Style::Number, sizeof(SQLULEN)},
    {"HWND", Style::Handle},
    {"UWORD *", Style::NumberOutput, sizeof(UWORD)},
    {"PTR *", Style::Untyped},
    {"BOOL", Style::Choice, sizeof(SWORD), Sign::Signed},
    {"SQLSMALLINT", Style::Choice, sizeof(SQLSMALLINT), Sign::Signed},
    {"SQLHANDLE", Style::Handle},
    {"SQLHANDLE *", Style::HandleOutput},
    {"SQLHSTMT", Style::Handle},
    {"SQLINTEGER", Style::Choice, sizeof(SQLINTEGER), Sign::Signed},
    {"SQLPOINTER", Style::Untyped},
    {"SQLINTEGER *", Style::NumberOutput, sizeof(SQLINTEGER), Sign::Signed},
    {"SQLSMALLINT *", Style::NumberOutput, sizeof(SQLSMALLINT), Sign::Signed},
    {"SQLHDESC", Style::Handle},
    {"SQLHDBC", Style::Handle},
    {"SQLCHAR *", Style::Text},
    {"SQLHENV", Style::Handle},
    {"", Style::Handle},
    {"", Style::Choice, sizeof(UWORD)},
    {"WCHAR *", Style::WideText},
    {"SQLWCHAR *", Style::WideText},
    {"SQLLEN", Style::Length, sizeof(SQLLEN), Sign::Signed},
    {"SQLULEN", Style::Length, sizeof(SQLULEN)},
    {"SQLLEN *", Style::NumberOutput, sizeof(SQLLEN), Sign::Signed},
    {"SQLULEN *", Style::NumberOutput, sizeof(SQLULEN)},
};
static_assert(std::size(kTypes) == toNumber(ArgTypes::ULenPtr) + 1);

const TypeInfo& infoOf(ArgTypes type) {
  return kTypes[toNumber(type <= ArgTypes::ULenPtr ? type : ArgTypes::Unknown)];
}

// The application's buffer need not be aligned.
template <typename Bits>
uint64_t load(const void* address) {
  Bits bits = 0;
  std::memcpy(&bits, address, sizeof bits);
  return bits;
}

uint64_t load(const void* address, size_t width) {
  switch (width) {
    case sizeof(uint8_t): return load<uint8_t>(address);
    case sizeof(uint16_t): return load<uint16_t>(address);
    case sizeof(uint32_t): return load<uint32_t>(address);
    default: return load<uint64_t>(address);
  }
}

[[gnu::always_inline]] inline void printNumber(Line& line, int64_t number, Sign sign,
                                               size_t columns) {
  if (sign == Sign::Signed) {
    line << Decimal{number, columns};
  } else {
    line << Decimal{static_cast<uint64_t>(number), columns};
  }
}

// The driver only keeps these pointers. With a bind offset they are not even addresses.
bool takesDeferredPointers(const FunctionSignature& function) {
  switch (function.apiId) {
    case SQL_API_SQLBINDCOL:
    case SQL_API_SQLBINDPARAM:
    case SQL_API_SQLBINDPARAMETER:
    case SQL_API_SQLPARAMOPTIONS:
    case SQL_API_SQLSETCONNECTATTR:
    case SQL_API_SQLSETDESCFIELD:
    case SQL_API_SQLSETDESCREC:
    case SQL_API_SQLSETPARAM:
    case SQL_API_SQLSETSTMTATTR: return true;
    default: return false;
  }
}

[[gnu::always_inline]] inline void printOutput(Line& line, const Argument& argument,
                                               const TypeInfo& type) {
  line << ' ' << Address{argument.value()};
  if (argument.hasOutput() && !takesDeferredPointers(argument.function())) {
    const int64_t output = argument.pointee(type.sign);
    line << " (";
    if (type.style == Style::HandleOutput) {
      line << ' ' << Address{static_cast<uint64_t>(output)};
    } else {
      printNumber(line, output, type.sign, 0);
    }
    line << ')';
  }
  line << '\n';
}

// Prints the value, after the head of the line if one is asked for. Numbers and addresses are
// printed on a line of this function's own, which stays in registers; the printers of texts,
// names and untyped pointers are handed the caller's.
[[gnu::always_inline]] inline void printValue(Line& line, const Argument& argument,
                                              const TypeInfo& type, bool withHead) {
  Line run(line.spare());
  if (withHead) run.appendFrom<kPlainHeadRoom>(type.head.data(), kPlainHeadLength);
  switch (type.style) {
    case Style::Unknown: run << " <unknown type>\n"; break;
    case Style::Handle: run << ' ' << Address{argument.value()} << '\n'; break;
    case Style::Number:
    case Style::Length:
      printNumber(run << ' ', argument.number(type.sign), type.sign,
                  type.style == Style::Length ? kLengthColumns : kNumberColumns);
      run << '\n';
      break;
    case Style::HandleOutput:
    case Style::NumberOutput: printOutput(run, argument, type); break;
    case Style::Choice:
      printNumber(run << "   ", argument.number(type.sign), type.sign, kNumberColumns);
      run << ' ';
      line.advance(run.length());
      return printName(line, argument);
    case Style::Untyped: line.advance(run.length()); return printUntyped(line, argument);
    case Style::Text:
    case Style::WideText:
      line.advance(run.length());
      return printText(line, argument, type.style == Style::WideText);
  }
  line.advance(run.length());
}

}  // namespace

int64_t Argument::pointee(Sign sign) const { return extend(load(pointer(), width_), width_, sign); }

Argument Argument::as(ArgTypes type) const {
  return as(type, exists() && type == type_ ? width_ : infoOf(type).width);
}

Argument Argument::as(ArgTypes type, size_t width) const {
  Argument retyped = *this;
  retyped.type_ = type;
  retyped.width_ = width;
  return retyped;
}

std::string_view alignedTypeName(ArgTypes type) {
  return {&infoOf(type).head[TypeInfo::kNameAt], kTypeNameColumns};
}

void printArgument(Line& line, const Argument& argument) {
  printValue(line, argument, infoOf(argument.type()), false);
}

void printArgumentLine(Line& line, const Argument& argument) {
  printValue(line, argument, infoOf(argument.type()), true);
}

void printName(Line& line, const Argument& argument) {
  const ConstantTable names = namesFor(argument.function(), argument.index());
  if (names.empty()) {
    line << '\n';
  } else {
    printName(line, static_cast<intptr_t>(argument.value()), names);
  }
}

void printName(Line& line, int64_t value, ConstantTable names) {
  const tagDFTARRAY* constant = findConstant(names, value);
  line << '<' << (constant ? constant->name : "unknown") << ">\n";
}

}  // namespace zu
