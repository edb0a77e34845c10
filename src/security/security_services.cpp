#include "security/security_services.h"

#include "foundation/core/posting.h"

namespace zu {
namespace {

// Drivers know this refusal by the number that it shares with a conversion error.
ZuStatus notProvided() { return fail(Message::InvalidConversionTable, SqlState::GeneralError); }

}  // namespace

ZuStatus ZuSecurityServices::setServicePrincipalName(const char16_t*) { return notProvided(); }

ZuStatus ZuSecurityServices::setServicePrincipalName(const char*) { return notProvided(); }

ZuStatus ZuSecurityServices::getSecurityToken(const uint8_t*, uint32_t, uint8_t*, uint32_t,
                                              uint32_t*, bool*) {
  return notProvided();
}

ZuStatus ZuSecurityServices::hiveFinalHandShake(const uint8_t*, uint32_t, uint8_t*, uint32_t,
                                                uint32_t*) {
  return notProvided();
}

}  // namespace zu
