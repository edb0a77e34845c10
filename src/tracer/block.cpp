// The ENTER and EXIT blocks of a call: a header line, and a line for each argument.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "tracer/current_options.h"
#include "tracer/line.h"
#include "tracer/odbc.h"
#include "tracer/printers/argument.h"
#include "tracer/side_file.h"
#include "tracer/stamp.h"
#include "tracer/trace.h"
#include "tracer/trace_output.h"

namespace zu {
namespace {

// Each counts the line end that goes before it.
constexpr size_t kTimeColumns = 1 + 70;
constexpr size_t kProcessColumns = 1 + 20;
constexpr size_t kTimeAndProcessColumns = 1 + 98;

constexpr size_t kElapsedColumns = 8;
constexpr size_t kMaxMargin = 128;
constexpr size_t kMaxValue = 2063;
constexpr size_t kMaxArgumentLine = kMaxMargin + kTypeNameColumns + 1 + kMaxValue;

// The entry of a call or its return.
struct Event {
  bool entry;
  int16_t returnCode;
  LayoutLevel level = t_fTraceOptions;
  int64_t time = isStamped() ? microsecondsNow() : 0;

  bool isStamped() const {
    return level != LayoutLevel::Plain && level <= LayoutLevel::TimeAndProcess;
  }
  bool stampsArguments() const { return isStamped() && level != LayoutLevel::Time; }
};

void printTiming(Line& margin, const Stamp& stamp, const tagTRACESTR& record, const Event& event) {
  stamp.printTime(margin);
  margin << ' ';
  if (event.entry) return;
  const int64_t elapsed =
      record.enteredAt ? std::max<int64_t>(event.time - record.enteredAt, 0) : 0;
  margin << "(Time elapsed in microseconds : " << Decimal{elapsed, kElapsedColumns} << ')';
  if (event.level == LayoutLevel::TimeAndProcess) margin << ' ';
}

// What starts the header line.
void printMargin(Line& margin, const tagTRACESTR& record, const Event& event) {
  margin << '\n';
  if (!event.isStamped()) return;
  const Stamp stamp(event.time);
  if (event.level == LayoutLevel::Process) {
    (margin << stamp.processes()).alignTo(kProcessColumns);
    margin << ' ' << stamp.process() << ':' << stamp.thread() << '\t';
    return;
  }
  printTiming(margin, stamp, record, event);
  if (event.level == LayoutLevel::Time) {
    (margin << ':').alignTo(kTimeColumns);
  } else {
    (margin << stamp.processes() << stamp.thread() << ':').alignTo(kTimeAndProcessColumns);
  }
  margin << " \t";
}

constexpr std::string_view returnCodeName(int16_t returnCode) {
  switch (returnCode) {
    case SQL_SUCCESS: return "SQL_SUCCESS";
    case SQL_SUCCESS_WITH_INFO: return "SQL_SUCCESS_WITH_INFO";
    case SQL_ERROR: return "SQL_ERROR";
    case SQL_INVALID_HANDLE: return "SQL_INVALID_HANDLE";
    case SQL_STILL_EXECUTING: return "SQL_STILL_EXECUTING";
    case SQL_NEED_DATA: return "SQL_NEED_DATA";
    case SQL_NO_DATA_FOUND: return "SQL_NO_DATA_FOUND";
    default: return "UNKNOWN SQL RETURN CODE!";
  }
}

// How the header of an EXIT block ends, made once for each of the return codes that a successful
// call has. Room for kRoom bytes may be read.
struct HeaderEnding {
  static constexpr size_t kRoom = 64;

  constexpr explicit HeaderEnding(int16_t returnCode) {
    add(" with return code ");
    if (returnCode < 0) add("-");
    constexpr int kDecimal = 10;
    char digits[sizeof "32768"] = {};
    size_t count = 0;
    for (int magnitude = returnCode < 0 ? -returnCode : returnCode; count == 0 || magnitude != 0;
         magnitude /= kDecimal) {
      digits[count++] = static_cast<char>('0' + magnitude % kDecimal);
    }
    while (count != 0) add({&digits[--count], 1});
    add(" (");
    add(returnCodeName(returnCode));
    add(")\n");
  }

  constexpr void add(std::string_view piece) {
    for (const char character : piece) text[length++] = character;
  }

  std::string_view view() const { return {text.data(), length}; }

  std::array<char, kRoom> text{};
  size_t length = 0;
};

constexpr HeaderEnding kSuccessEndings[] = {HeaderEnding(SQL_SUCCESS),
                                            HeaderEnding(SQL_SUCCESS_WITH_INFO)};

void printHeader(Line& block, const FunctionSignature& function, const Event& event) {
  constexpr size_t kVerbRoom = 8;
  block.appendFrom<kVerbRoom>(event.entry ? "ENTER   " : "EXIT    ", sizeof "ENTER " - 1);
  const BlockHeading& heading = function.heading;
  if (heading.length != 0) {
    block.appendFrom<BlockHeading::kRoom>(heading.text.data(), heading.length);
  } else {
    block << function.name << ' ';
  }
  if (function.apiId == SQL_API_SQLGETINFO && isDescribingDriver()) {
    block << " called by Talenor Morvik trace library";
  }
  if (event.entry) {
    block << '\n';
  } else if (SQL_SUCCEEDED(event.returnCode)) {
    const HeaderEnding& ending = kSuccessEndings[event.returnCode];
    block.appendFrom<HeaderEnding::kRoom>(ending.text.data(), ending.length);
  } else {
    block << HeaderEnding(event.returnCode).view();
  }
}

void printLine(Line& block, const Argument& argument, std::string_view margin, bool stamped) {
  if (stamped) {
    block << margin << alignedTypeName(argument.type()) << ' ';
    Line value(block.spare(kMaxValue));
    printArgument(value, argument);
    block.advance(value.length());
  } else {
    Line line(block.spare(kPlainHeadLength + kMaxValue));
    printArgumentLine(line, argument);
    block.advance(line.length());
  }
}

// The block is put together before the trace is locked, and written in one piece. Only one with
// long texts outgrows the buffer, and holds the lock while the rest of it is printed.
void writeBlock(const tagTRACESTR& record, const Event& event) {
  // Apart from its buffer, so that the line can be kept in registers.
  char buffer[2 * kMaxArgumentLine];
  Line block(buffer);
  std::optional<TraceOutput> output;
  printMargin(block, record, event);
  const std::string_view margin = block.view();
  size_t written = 0;  // the margin stays in the buffer, to be copied from
  const auto writeOut = [&] {
    if (!output) output.emplace();
    output->write(block.view().substr(std::exchange(written, margin.size())));
    block.alignTo(written);
  };

  printHeader(block, *record.function, event);
  const bool inputOnly = event.entry || !SQL_SUCCEEDED(event.returnCode);
  const bool stamped = event.stampsArguments();
  for (size_t index = 0; index < record.function->argumentCount; ++index) {
    if (block.room() < kMaxArgumentLine) writeOut();
    printLine(block, Argument(record, index, inputOnly), margin, stamped);
  }
  writeOut();
}

}  // namespace

void DoTrace(tagTRACESTR* record) {
  if (!record) return;
  const Event event{true, SQL_SUCCESS};
  record->enteredAt = event.time;
  writeBlock(*record, event);
}

void ProcessTrace(const tagTRACESTR* record, bool entry, int16_t returnCode) {
  if (record) writeBlock(*record, {entry, returnCode});
}

// The names are literals, and so end in a terminator.
const char* RetToChar(int16_t returnCode) { return returnCodeName(returnCode).data(); }

}  // namespace zu
