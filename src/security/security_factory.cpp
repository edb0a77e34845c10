#include <unicode/ucnv.h>

#include <cstring>
#include <memory>

#include "foundation/codepage/icu_converter.h"
#include "foundation/core/buffer.h"
#include "foundation/core/posting.h"
#include "foundation/errors/error.h"
#include "foundation/text/numbers.h"
#include "security/kerberos/gss_services.h"
#include "security/security_services.h"

namespace zu {
namespace {

ZuStatus failInIcu(UErrorCode code) {
  char number[sizeof "-2147483648"];
  convert(number, int64_t{code});
  ZuError& error = addError(Message::ConversionFailed, SqlState::GeneralError);
  ZU_TRY(error.appendText("Unable to open. Error: "));
  ZU_TRY(error.appendText(number));
  return ZuStatus::Failure;
}

ZuStatus widen(const char* name, Buffer<char16_t>* wide) {
  UErrorCode code = U_ZERO_ERROR;
  const IcuConverter converter = tryOpenConverter(CodePage::Default, &code);
  if (!converter) return failInIcu(code);

  const size_t length = std::strlen(name);
  ZU_TRY(wide->resize(length + 1));
  char16_t* next = wide->data();
  ucnv_toUnicode(converter.get(), &next, next + length, &name, name + length, nullptr, true, &code);
  return U_FAILURE(code) ? failInIcu(code) : ZuStatus::Success;
}

}  // namespace

ZuSecurityServices* ZuSecurityServices::createSecurityService(const char* library,
                                                              ZuSecurityServicesType type) {
  Buffer<char16_t> wide;
  if (library && failed(widen(library, &wide))) return nullptr;
  return createSecurityService(wide.data(), type);
}

ZuSecurityServices* ZuSecurityServices::createSecurityService(const char16_t* library,
                                                              ZuSecurityServicesType) {
  auto services = std::make_unique<ZuGSServices>();
  return services && succeeded(services->setGSSClient(library)) ? services.release() : nullptr;
}

}  // namespace zu
