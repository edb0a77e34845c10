#include "foundation/os/environment.h"

#include <unistd.h>

#include <cstdlib>

#include "foundation/codepage/icu_converter.h"
#include "foundation/core/posting.h"
#include "foundation/os/name_conversion.h"
#include "foundation/os/real_user.h"
#include "foundation/os/system_error.h"
#include "foundation/text/copying.h"

namespace zu {
namespace {

constexpr size_t kLongestHostName = 256;
constexpr size_t kLongestLoginName = 256;

template <typename Unit>
ZuStatus copyHostName(Unit* buffer, size_t size) {
  if (!buffer || size == 0) return ZuStatus::Success;
  char name[kLongestHostName + 1] = {};
  ZU_TRY(checkSystemCall(gethostname(name, kLongestHostName)));
  strCopy(buffer, size, name);
  return ZuStatus::Success;
}

template <typename Unit>
ZuStatus copyUserName(Unit* buffer, size_t size) {
  const RealUser user;
  char login[kLongestLoginName] = {};
  if (!user.entry() && getlogin_r(login, sizeof login) != 0) return fail(Message::UserNameUnknown);
  strCopy(buffer, size, user.entry() ? user.entry()->pw_name : login);
  return ZuStatus::Success;
}

}  // namespace

const char* bosGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

char16_t* bosGetEnv(const char16_t* name, char16_t* buffer, size_t size) {
  const IcuConverter converter = tryOpenConverter(CodePage::Default);
  if (!converter) return nullptr;
  char narrow[kPathSize];
  UErrorCode code = U_ZERO_ERROR;
  ucnv_fromUChars(converter.get(), narrow, sizeof narrow, name, -1, &code);
  const char* value = code == U_ZERO_ERROR ? std::getenv(narrow) : nullptr;
  return value && widenFromDefaultCodePage(value, buffer, size) != kNotConverted ? buffer : nullptr;
}

ZuStatus bosGetMachineName(char* buffer, size_t size) { return copyHostName(buffer, size); }

ZuStatus bosGetMachineName(char16_t* buffer, size_t size) {
  ZU_TRY(copyHostName(buffer, size));
  return successIf(!buffer || size == 0 || *buffer != 0);
}

ZuStatus bosGetFullMachineName(char* buffer, size_t size) {
  return bosGetMachineName(buffer, size);
}

ZuStatus bosGetFullMachineName(char16_t* buffer, size_t size) {
  return bosGetMachineName(buffer, size);
}

ZuStatus bosGetHostUser(char* buffer, size_t size) { return copyUserName(buffer, size); }

ZuStatus bosGetHostUser(char16_t* buffer, size_t size) { return copyUserName(buffer, size); }

void bosGetCommand(void*, char* buffer, size_t size) {
  strCopy(buffer, size, program_invocation_short_name);
}

uint32_t bosGetLogicalProcessorCount() {
  return static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_CONF));
}

void BosLibMain() {}

int bosabort() { return 0; }

void boscreth(uint16_t, void*) {}

}  // namespace zu
