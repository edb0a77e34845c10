#include "tracer/ini_settings.h"

#include <string_view>

#include "foundation/text/numbers.h"
#include "tracer/line.h"
#include "tracer/odbc.h"
#include "tracer/writers/tracing_manager.h"

namespace zu {
namespace {

constexpr const char* kSection = "ODBC";
constexpr const char* kOdbcIni = ".odbc.ini";
constexpr const char* kOdbcInstIni = ".odbcinst.ini";
constexpr const char* kDefaultTraceFile = "SQL.LOG";
constexpr size_t kNumberTextSize = 1000;

struct NumberSetting {
  const char* key;
  uint32_t fallback;
};

constexpr NumberSetting kMode = {kTraceModeKey, 0};
constexpr NumberSetting kWriterSettings[] = {
    {kMemorySizeKey, 1024}, {kMaxFileSizeKey, 102400}, {kMaxFilesKey, 10}, {kFlushKey, 0}};

// Holds the numbers, and the longest file name with every character doubled.
using Attributes = FixedLine<3 * kMaxTraceFileName>;

uint32_t read(NumberSetting setting) {
  char text[kNumberTextSize] = "";
  SQLGetPrivateProfileString(kSection, setting.key, "absent", text, sizeof text, kOdbcIni);
  uint32_t number = 0;
  return succeeded(convert(text, &number)) ? number : setting.fallback;
}

void addNumber(Line& attributes, NumberSetting setting) {
  attributes << setting.key << '=' << Decimal{read(setting)} << ';';
}

// In braces, so that nothing in the name counts as syntax.
void addFileName(Line& attributes, std::string_view name) {
  attributes << kTraceFileKey << "={";
  // One character too many is enough for a writer to refuse the name.
  for (const char character : name.substr(0, kMaxTraceFileName + 1)) {
    attributes << character;
    if (character == '}') attributes << character;
  }
  attributes << '}';
}

const char* terminated(Line& attributes) { return (attributes << '\0').view().data(); }

}  // namespace

TraceFileName configuredTraceFile() {
  TraceFileName name{};
  SQLGetPrivateProfileString(kSection, kTraceFileKey, "", name.data(), name.size(), kOdbcIni);
  if (name[0] == '\0') {
    SQLGetPrivateProfileString(kSection, kTraceFileKey, kDefaultTraceFile, name.data(), name.size(),
                               kOdbcInstIni);
  }
  return name;
}

std::unique_ptr<ZuTracing> openConfiguredWriter(const char* fileName) {
  Attributes attributes;
  addNumber(attributes, kMode);
  std::unique_ptr<ZuTracing> writer(ZuTracingMgr::getTracing(terminated(attributes)));
  if (!writer) return nullptr;

  attributes.clear();
  for (const NumberSetting setting : kWriterSettings) addNumber(attributes, setting);
  addFileName(attributes, fileName ? fileName : configuredTraceFile().data());
  if (failed(writer->open(terminated(attributes)))) return nullptr;
  return writer;
}

}  // namespace zu
