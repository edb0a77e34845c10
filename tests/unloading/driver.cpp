// What a driver does between being loaded and being unloaded.

#include "foundation/config/app_code_page.h"
#include "foundation/config/profile.h"
#include "foundation/core/module_name.h"
#include "foundation/core/posting.h"
#include "foundation/core/task_data.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/os/catalogue.h"
#include "security/ciphers/rc4.h"
#include "tracer/entry_points.h"

namespace zu {
namespace {

ZuStatus work() {
  ZU_TRY(successIf(ucnvGetAppCodePageFromDSN(nullptr) == CodePage::Utf8));
  ZU_TRY(successIf(zuGetProfileInt("ODBC", "IANAAppCodePage", 0, ".odbc.ini") != 0));
  ZU_TRY(RC4Encryptor().initialize());
  addWarning(Message::FileNotFound) << "name";

  ZU_TRY(successIf(TraceOpenLogFile(nullptr, nullptr, 0) == 0));
  TraceReturn(TraceSQLDisconnect(nullptr), SQL_SUCCESS);
  return ZuStatus::Success;
}

}  // namespace

extern "C" ZU_API bool useLibrary(bool closeTrace) {
  const ScopedErrorList errors;
  const bool worked = succeeded(bosSetInstallDir(nullptr)) &&
                      succeeded(bosLoadResourceDLL(BASEHINST, 0, nullptr, nullptr)) &&
                      succeeded(work());
  if (closeTrace) TraceCloseLogFile();
  rpxPerTaskTerm();
  return succeeded(bosFreeResourceDLL(nullptr, nullptr)) && worked;
}

// The library never frees these.
extern "C" ZU_API void* threadRecords() { return rpxGetPerTaskData(PerTaskData::ThreadList); }

}  // namespace zu
