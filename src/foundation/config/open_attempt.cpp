#include "foundation/config/open_attempt.h"

#include <cstring>

#include "foundation/errors/error_keeper.h"
#include "foundation/os/environment.h"
#include "foundation/os/odbc_files.h"

namespace zu {
namespace {

bool isOdbcinst(const char* name) {
  const char* configured = bosGetEnv(kOdbcinstFile.variable);
  return kOdbcinstFile.isCalled(name) || (configured && std::strcmp(name, configured) == 0);
}

}  // namespace

OpenAttempt::OpenAttempt() {
  const ZuErrorList* list = ZuErrorKeeper::currentList();
  countBefore_ = list ? list->count() : 0;
}

bool OpenAttempt::hasPosted() const {
  const ZuErrorList* list = ZuErrorKeeper::currentList();
  return list && !list->outOfMemory() && list->count() > countBefore_;
}

void OpenAttempt::withdrawError() const {
  while (hasPosted()) ZuErrorKeeper::clearLastError();
}

void OpenAttempt::turnErrorIntoWarning() const {
  if (hasPosted()) ZuErrorKeeper::setLastErrorType(ErrorType::Warning);
}

bool OpenAttempt::excuseAbsentOdbcinst(const char* name) const {
  const bool absent = hasPosted() && ZuErrorKeeper::getLastErrorNumber() == Message::FileNotFound &&
                      isOdbcinst(name);
  if (absent) withdrawError();
  return absent;
}

}  // namespace zu
