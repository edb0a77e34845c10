// Text arguments: how much of one may be read, and what is said about its length.

#include <algorithm>

#include "tracer/odbc.h"
#include "tracer/printers/argument.h"
#include "tracer/printers/quoted_text.h"

namespace zu {
namespace {

using enum ArgTypes;

constexpr size_t kStatedLengthColumns = 8;
constexpr size_t kMeasuredLengthColumns = 3;
constexpr int64_t kMaxMeasuredLength = 512;
constexpr int64_t kUnknownLength = -9999;

// The texts that no length follows are the SQLSTATEs of SQLError and SQLGetDiagRec, whose buffers
// ODBC fixes at five characters and a terminator. A driver need not write the terminator.
constexpr int64_t kSqlStateUnits = SQL_SQLSTATE_SIZE + 1;

bool isOneOf(ArgTypes type, auto... candidates) { return ((type == candidates) || ...); }

bool isShowable(int64_t length) { return length > 0 || length == SQL_NTS; }

Masking maskingOf(const Argument& text) {
  constexpr size_t kAuthentication = 5;
  if (text.is(SQL_API_SQLCONNECT, kAuthentication)) return Masking::Whole;
  const int32_t apiId = text.function().apiId;
  return apiId == SQL_API_SQLDRIVERCONNECT || apiId == SQL_API_SQLBROWSECONNECT
             ? Masking::ConnectionString
             : Masking::None;
}

// What the arguments behind a text say about it.
struct Lengths {
  explicit Lengths(const Argument& text) {
    const Argument size = text.next();
    if (!isOneOf(size.type(), SWord, SDWord, SmallInt, Integer)) {
      buffer = kSqlStateUnits;
      return;
    }
    stated = isOneOf(size.type(), SWord, SDWord);
    buffer = content = size.number();

    const Argument returned = size.next();
    if (!isOneOf(returned.type(), SWordPtr, SDWordPtr, SmallIntPtr, IntegerPtr)) return;
    content = returned.hasOutput() ? returned.pointee() : kUnknownLength;
  }

  int64_t buffer = SQL_NTS;
  int64_t content = SQL_NTS;
  bool stated = false;  // the trace shows these lengths; others only limit what is read
};

class TextPrinter {
 public:
  TextPrinter(Line& line, const Argument& argument, bool wide)
      : line_(line),
        address_(argument.value()),
        text_{argument.pointer(), isUtf16(wide), maskingOf(argument)},
        lengths_(argument),
        wide_(wide),
        inputOnly_(argument.inputOnly()),
        lengthPerUnit_(text_.utf16 && isOneOf(argument.declaredType(), Ptr, Pointer)
                           ? sizeof(char16_t)  // ODBC counts an untyped buffer in bytes
                           : 1) {}

  // The address, and what can be told of the text.
  void print() {
    if (lengths_.stated && isShowable(lengths_.content) && isShowable(lengths_.buffer)) {
      printStated();
      return;
    }
    printRun(line_, [&](Line& run) { run << ' ' << Address{address_} << ' '; });
    if (inputOnly_ || !printMeasured()) line_ << (lengths_.stated ? "\n" : "(NYI) \n ");
  }

 private:
  // The units that a length lets us read. A negative one sets no limit.
  size_t unitsIn(int64_t length) const {
    return length < 0 ? SIZE_MAX : static_cast<size_t>(length) / lengthPerUnit_;
  }

  size_t readable() const { return std::min(unitsIn(lengths_.buffer), unitsIn(lengths_.content)); }

  void printStated() {
    const int64_t length = std::min(lengths_.buffer, lengths_.content);
    printRun(line_, [&](Line& run) {
      run << ' ' << Address{address_} << " [" << Decimal{length, kStatedLengthColumns} << "] ";
    });
    if (!text_.units) {
      line_ << "<empty string>\n";
    } else if (lengths_.content == SQL_NTS) {
      printQuoted(line_, text_, text_.measure(readable()));
    } else if (lengths_.buffer == SQL_NTS) {
      line_ << "<Invalid string length!>\n";
    } else {
      printQuoted(line_, text_, readable());
    }
  }

  // For a text that ends at its terminator, or at the end of its buffer. False when there is none.
  bool printMeasured() {
    if (!text_.units || !isShowable(lengths_.buffer) || lengths_.content == SQL_NULL_DATA) {
      return false;
    }
    const size_t count = text_.measure(std::min<size_t>(readable(), kMaxMeasuredLength));
    if (count == 0 && !wide_) return false;
    const int64_t length = wide_ ? SQL_NTS : static_cast<int64_t>(count);
    printRun(line_, [&](Line& run) {
      run << '[' << Decimal{length, kMeasuredLengthColumns} << "] ";
    });
    // Where a password ends may show only behind the cut.
    const bool masked = text_.masking != Masking::None;
    printQuoted(line_, text_, masked ? text_.measure(readable()) : count, kMaxMeasuredLength);
    return true;
  }

  Line& line_;
  uintptr_t address_;
  ForeignText text_;
  Lengths lengths_;
  bool wide_;
  bool inputOnly_;
  size_t lengthPerUnit_;
};

}  // namespace

void printText(Line& line, const Argument& argument, bool wide) {
  TextPrinter(line, argument, wide).print();
}

}  // namespace zu
