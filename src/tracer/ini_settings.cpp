#include "tracer/ini_settings.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "foundation/config/attribute_writer.h"
#include "foundation/text/numbers.h"
#include "tracer/odbc.h"
#include "tracer/odbc_libraries.h"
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

// A file that the installer cannot read, such as another user's, gives an empty text and a negative
// result, and must not count as a setting.
bool readSetting(const char* key, const char* fallback, std::span<char> text, const char* file) {
  const int length =
      installerGetPrivateProfileString(kSection, key, fallback, text.data(), text.size(), file);
  return length >= 0;
}

uint32_t read(NumberSetting setting) {
  char text[kNumberTextSize] = "";
  uint32_t number = 0;
  return readSetting(setting.key, "absent", text, kOdbcIni) && succeeded(convert(text, &number))
             ? number
             : setting.fallback;
}

ZuStatus addNumber(ZuString* attributes, NumberSetting setting) {
  ZU_TRY(appendAttribute(attributes, setting.key, ""));
  return attributes->concat(read(setting));
}

ZuStatus open(ZuTracing& writer, const char* fileName) {
  ZuString attributes;
  for (const NumberSetting setting : kWriterSettings) ZU_TRY(addNumber(&attributes, setting));
  ZU_TRY(appendAttribute(&attributes, kTraceFileKey, fileName));
  return writer.open(attributes.terminated());
}

}  // namespace

TraceFileName configuredTraceFile() {
  TraceFileName name{};
  if (readSetting(kTraceFileKey, "", name, kOdbcIni) && name[0] != '\0') return name;
  if (!readSetting(kTraceFileKey, kDefaultTraceFile, name, kOdbcInstIni)) {
    name = {};
    std::ranges::copy(std::string_view(kDefaultTraceFile), name.begin());
  }
  return name;
}

std::unique_ptr<ZuTracing> openConfiguredWriter(const char* fileName) {
  ZuString mode;
  if (failed(addNumber(&mode, kMode))) return nullptr;
  // The trace mutex keeps the calls apart.
  std::unique_ptr<ZuTracing> writer(ZuTracingMgr::getTracing(mode.terminated(), Locking::Off));
  if (!writer || failed(open(*writer, fileName ? fileName : configuredTraceFile().data()))) {
    return nullptr;
  }
  return writer;
}

}  // namespace zu
