#include "foundation/config/load_time_ini.h"

#include <fcntl.h>

#include <charconv>
#include <cstring>

#include "foundation/config/ini_syntax.h"
#include "foundation/core/critical_section.h"
#include "foundation/os/environment.h"
#include "foundation/os/file.h"
#include "foundation/os/odbc_files.h"
#include "foundation/os/path_buffer.h"
#include "foundation/os/system_open.h"
#include "foundation/text/copy_cut.h"

namespace zu {

constinit char* KRELT_UCNV_INI_Buf = nullptr;
constinit uint32_t KRELT_UCNV_INI_BufSize = 0;
constinit char* KRELT_UCNV_INST_Buf = nullptr;
constinit uint32_t KRELT_UCNV_INST_BufSize = 0;
constinit char KRELT_DebugFileName[kDebugFileNameSize] = {};

namespace {

constexpr KeyRules kRules{.longest = 255};

// Threads may still be reading while the process exits and the copies are released.
constinit ZuCriticalSection CopiesLock;

// The copies of the second files, which only the reads below see.
constinit char* SecondIniText = nullptr;
constinit uint32_t SecondIniTextSize = 0;
constinit char* SecondInstText = nullptr;
constinit uint32_t SecondInstTextSize = 0;

std::string_view viewOf(const char* text, size_t size) {
  return {text, text ? strnlen(text, size) : 0};
}

struct CopyText {
  char*& text;
  uint32_t& size;

  void publish(IniContent* content) const {
    text = content ? content->data() : nullptr;
    size = text ? static_cast<uint32_t>(content->text().size() + 1) : 0;
  }
};

// A section is read from the first file (odbc_files.h) if it is there, and else from the second.
struct Copy {
  const OdbcFile& source;
  CopyText first;
  CopyText second;

  // Past bosFileOpen, which would post its failure and could wait for ever on a pipe.
  static void load(const PathBuffer& path, IniContent& content) {
    const FileDescriptor file(systemOpen(path, O_RDONLY | O_NONBLOCK));
    if (file.isOpen()) content.readBetweenWrites(file.get());
  }

  void load(IniContent& firsts, IniContent& seconds) const {
    const PathBuffer firstPath = source.firstPath();
    const PathBuffer secondPath = source.secondPath();
    load(firstPath, firsts);
    if (!secondPath.empty() && secondPath.view() != firstPath.view()) load(secondPath, seconds);
  }

  void publish(IniContent* firsts, IniContent* seconds) const {
    const LockGuard guard(CopiesLock);
    first.publish(firsts);
    second.publish(seconds);
  }

  size_t readString(const char* section, const char* key, const char* fallback, char* buffer,
                    size_t size) const {
    const LockGuard guard(CopiesLock);
    const bool isFirst = !section || !second.text ||
                         findSection(viewOf(first.text, first.size), section).has_value();
    const CopyText& chosen = isFirst ? first : second;
    return ucnvNWGetProfileString(chosen.text, chosen.size, section, key, fallback, buffer, size);
  }

  // A number that is out of range gives the default.
  int32_t readNumber(const char* section, const char* key, int32_t fallback) const {
    constexpr size_t kValueSize = 100;
    constexpr std::string_view kAbsent = "&";
    char value[kValueSize];
    const size_t length = readString(section, key, kAbsent.data(), value, sizeof value);
    if (value == kAbsent) return fallback;
    int32_t number = 0;
    const auto parsed = std::from_chars(value, value + length, number);
    return parsed.ec == std::errc::result_out_of_range ? fallback : number;
  }
};

constexpr Copy kOdbc{
    kOdbcIniFile, {KRELT_UCNV_INI_Buf, KRELT_UCNV_INI_BufSize}, {SecondIniText, SecondIniTextSize}};
constexpr Copy kOdbcinst{kOdbcinstFile,
                         {KRELT_UCNV_INST_Buf, KRELT_UCNV_INST_BufSize},
                         {SecondInstText, SecondInstTextSize}};

const IniInitialize init;

}  // namespace

IniInitialize::IniInitialize() {
  kOdbc.load(odbc_, systemOdbc_);
  kOdbcinst.load(odbcinst_, systemOdbcinst_);
  kOdbc.publish(&odbc_, &systemOdbc_);
  kOdbcinst.publish(&odbcinst_, &systemOdbcinst_);
}

IniInitialize::~IniInitialize() {
  kOdbc.publish(nullptr, nullptr);
  kOdbcinst.publish(nullptr, nullptr);
}

size_t ucnvGetProfileString(const char* section, const char* key, const char* fallback,
                            char* buffer, size_t size) {
  return kOdbc.readString(section, key, fallback, buffer, size);
}

size_t ucnvGetProfileStringInst(const char* section, const char* key, const char* fallback,
                                char* buffer, size_t size) {
  return kOdbcinst.readString(section, key, fallback, buffer, size);
}

int32_t ucnvGetProfileInt(const char* section, const char* key, int32_t fallback) {
  return kOdbc.readNumber(section, key, fallback);
}

int32_t ucnvGetProfileIntInst(const char* section, const char* key, int32_t fallback) {
  return kOdbcinst.readNumber(section, key, fallback);
}

size_t ucnvNWGetProfileString(const char* text, size_t textSize, const char* section,
                              const char* key, const char* fallback, char* buffer, size_t size) {
  if (!buffer) return 0;
  const auto found = section ? findSection(viewOf(text, textSize), section) : std::nullopt;
  if (found && !key) return listKeys(*found, kRules, buffer, size);
  const auto entry = found ? found->find(key, kRules) : std::nullopt;
  return copyCut(entry ? entry->value : orEmpty(fallback), buffer, size);
}

ZuStatus getSection(const char* text, size_t textSize, const char* header, const char** start,
                    const char** end) {
  return locateSection(viewOf(text, textSize), header, start, end);
}

ZuStatus getEntry(const char* key, const char** cursor, const char** valueStart,
                  const char** valueEnd) {
  return locateEntry(key, kRules, cursor, valueStart, valueEnd);
}

}  // namespace zu
