#include "support/error_capture.h"

#include "foundation/core/module_name.h"
#include "foundation/os/catalogue.h"

namespace zu::test {
namespace {

uint32_t catalogueUsers = 0;

// The install directory, which a test may have set or may want to see discovered, stays as it was.
void openBuiltCatalogue() {
  static constinit ZuCriticalSection lock;
  const LockGuard guard(lock);
  const std::string installDir = InstallDirLocation;
  EXPECT_OK(bosSetInstallDir(ZU_BUILD_DIR));
  EXPECT_OK(bosLoadResourceDLL(BASEHINST, 0, nullptr, &catalogueUsers));
  static_cast<void>(bosSetInstallDir(installDir.c_str()));
}

}  // namespace

ErrorCapture::ErrorCapture(Catalogue catalogue) : catalogue_(catalogue) {
  if (catalogue_ == Catalogue::Open) openBuiltCatalogue();
  take();
}

ErrorCapture::~ErrorCapture() {
  if (catalogue_ == Catalogue::Closed) return;
  EXPECT_OK(bosFreeResourceDLL(nullptr, &catalogueUsers));
}

std::vector<Message> ErrorCapture::numbers() const {
  std::vector<Message> numbers;
  for (const ZuError* error : errors_.list()) numbers.push_back(error->number());
  if (outOfMemory()) numbers.push_back(Message::OutOfMemory);
  return numbers;
}

std::vector<Message> ErrorCapture::take() {
  std::vector<Message> taken = numbers();
  while (list().getLastError()) list().clearLastError();
  return taken;
}

std::string ErrorCapture::lastText() {
  ZuError* error = list().getLastError();
  return error ? error->getErrorText() : "";
}

std::string ErrorCapture::lastSqlState() {
  const ZuError* error = list().getLastError();
  if (!error) return "";
  const std::u16string state = error->effectiveSqlState().data();
  return {state.begin(), state.end()};
}

}  // namespace zu::test
