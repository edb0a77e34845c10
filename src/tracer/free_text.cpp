#include "tracer/free_text.h"

#include <cstdio>

#include "tracer/current_options.h"
#include "tracer/line.h"
#include "tracer/stamp.h"
#include "tracer/trace_output.h"

namespace zu {
namespace {

constexpr size_t kMaxLine = 2000;
constexpr size_t kInitLineSize = 512;

const char* orEmpty(const char* text) { return text ? text : ""; }

void printStamp(Line& line, LayoutLevel level) {
  const Stamp stamp(microsecondsNow());
  if (level != LayoutLevel::Process) {
    stamp.printTime(line);
    line << ' ';
  }
  if (level != LayoutLevel::Time) line << stamp.processes();
  line << stamp.thread();
}

void writeLine(const auto&... pieces) {
  const LayoutLevel level = t_fTraceOptions;
  if (level == LayoutLevel::Plain) return;
  FixedLine<kMaxLine + 1> line;
  printStamp(line << '\n', level);
  ((line << " \t") << ... << pieces);
  line.alignTo(std::min(line.length(), kMaxLine));
  TraceOutput().write((line << '\n').view());
}

void writeDriverLine(std::string_view label, const char* function, const char* format,
                     va_list arguments) {
  if (t_fTraceOptions == LayoutLevel::Plain) return;
  char text[kMaxLine];
  if (!format || vsnprintf(text, sizeof text, format, arguments) < 0) text[0] = '\0';
  writeLine(label, orEmpty(function), ' ', text);
}

}  // namespace

void nkTraceEntry(const char* function, const char* format, va_list arguments) {
  writeDriverLine("ENTER ", function, format, arguments);
}

void nkTraceExit(const char* function, const char* format, va_list arguments) {
  writeDriverLine("EXIT  ", function, format, arguments);
}

void nkTraceData(const char* function, const char* format, va_list arguments) {
  writeDriverLine("      ", function, format, arguments);
}

void nkTraceInit(int version, const char* text) {
  FixedLine<kInitLineSize - 1> line;
  line << "Generic Trace Init: Version " << Decimal{version} << " [" << orEmpty(text) << ']';
  writeLine(line.view());
}

void ProcessTextTrace(const char* text) {
  if (text) writeLine(text);
}

}  // namespace zu
