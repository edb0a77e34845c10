#include "tracer/side_file.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "tracer/deferred_cancellation.h"
#include "tracer/ini_settings.h"
#include "tracer/line.h"
#include "tracer/names/constant.h"
#include "tracer/odbc.h"
#include "tracer/odbc_libraries.h"
#include "tracer/stamp.h"
#include "tracer/trace_lock.h"
#include "tracer/writers/log_file.h"

namespace zu {
namespace {

constexpr size_t kAnswerSize = 1029;
constexpr size_t kRoomForLabels = 128;

constexpr tagDFTARRAY kQueries[] = {
    ZU_NAMED(SQL_DBMS_NAME),
    ZU_NAMED(SQL_DBMS_VER),
    ZU_NAMED(SQL_DRIVER_NAME),
    ZU_NAMED(SQL_DRIVER_VER),
    ZU_NAMED(SQL_DEFAULT_TXN_ISOLATION),
};

constinit thread_local bool traceCalledGetInfo = false;

// Stays terminated whatever the driver writes into its kAnswerSize bytes.
struct Answer {
  alignas(SQLULEN) SQLCHAR bytes[kAnswerSize + 1] = {};

  const char* text() const { return reinterpret_cast<const char*>(bytes); }

  SQLUINTEGER number() const {
    SQLUINTEGER value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
};

// Empty when the settings cannot be read.
TraceFileName traceFile() {
  const DeferredCancellation deferred;
  const TraceLock lock;
  return lock ? configuredTraceFile() : TraceFileName{};
}

void appendToSideFile(std::string_view lines) {
  const TraceFileName configured = traceFile();
  const std::string_view name = configured.data();
  if (name.empty()) return;
  const size_t base = name.rfind('/') + 1;
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot <= base) dot = name.size();

  FixedLine<kMaxTraceFileName + sizeof "INFO"> path;
  path << name.substr(0, dot) << "INFO" << name.substr(dot) << '\0';
  LogFile file;
  if (file.open(path.view().data(), LogFile::Keep)) file.write(lines);
}

void printAnswer(Line& line, int16_t infoType, const Answer& answer) {
  if (const tagDFTARRAY* query = findConstant(kQueries, infoType)) {
    line << query->name << ": ";
  } else {
    line << Decimal{infoType} << ": ";
  }
  if (infoType == SQL_DEFAULT_TXN_ISOLATION) {
    line << Decimal{answer.number()};
  } else {
    line << answer.text();
  }
}

void printFailure(Line& line, SQLHDBC connection, SQLRETURN queryResult) {
  SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
  SQLINTEGER nativeError = 0;
  SQLSMALLINT length = 0;
  Answer message;
  const SQLRETURN result = driverManagerGetDiagRec(
      SQL_HANDLE_DBC, connection, 1, state, &nativeError, message.bytes, kAnswerSize, &length);
  if (SQL_SUCCEEDED(result)) {
    state[SQL_SQLSTATE_SIZE] = '\0';
    line << reinterpret_cast<const char*>(state) << " : " << message.text() << " ["
         << Decimal{nativeError} << ']';
  } else {
    line << "SQLGetInfo failed with " << Decimal{queryResult} << "; SQLGetDiagRec failed with "
         << Decimal{result};
  }
}

// The query's answer, or the reason why there is none, as a line.
void printQuery(Line& lines, void* connection, int16_t infoType) {
  if (infoType == SQL_DBMS_NAME) lines << Stamp(microsecondsNow()).second() << '\n';
  Answer answer;
  const SQLRETURN result =
      driverManagerGetInfo(connection, infoType, answer.bytes, kAnswerSize, nullptr);
  if (SQL_SUCCEEDED(result)) {
    printAnswer(lines, infoType, answer);
  } else {
    printFailure(lines, connection, result);
  }
  lines << '\n';
}

}  // namespace

// The lines of one connect go in one write, which no other thread's or process's can enter.
void describeDriver(void* connection) {
  FixedLine<std::size(kQueries) * (kAnswerSize + kRoomForLabels)> lines;
  traceCalledGetInfo = true;
  for (const tagDFTARRAY& query : kQueries) printQuery(lines, connection, query.value);
  traceCalledGetInfo = false;
  appendToSideFile(lines.view());
}

bool isDescribingDriver() { return traceCalledGetInfo; }

void sqlGetInfo(void* connection, int16_t infoType) {
  FixedLine<kAnswerSize + kRoomForLabels> lines;
  printQuery(lines, connection, infoType);
  appendToSideFile(lines.view());
}

}  // namespace zu
