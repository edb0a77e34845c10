#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"

namespace zu {

// Every value, named here or not, gives the Kerberos provider.
enum class ZuSecurityServicesType { Kerberos = 0 };

// Integrated authentication, as the client: a driver names the service, and then carries tokens to
// and from its server. One object serves one exchange, on one thread at a time. An operation that
// a provider does not override fails.
class ZU_API ZuSecurityServices : public ZuObject {
 public:
  // A new provider, which the caller deletes, or null. It will use the GSS-API library of that
  // name, or the default one for null. An 8-bit name is in ICU's default code page.
  [[nodiscard]] static ZuSecurityServices* createSecurityService(const char* library,
                                                                 ZuSecurityServicesType type);
  [[nodiscard]] static ZuSecurityServices* createSecurityService(const char16_t* library,
                                                                 ZuSecurityServicesType type);

  virtual ZuStatus setServicePrincipalName(const char16_t* name);
  virtual ZuStatus setServicePrincipalName(const char* name);

  // Gives the token that answers the server's; the first call has a null input. A token that does
  // not fit `outMax` is a failure.
  virtual ZuStatus getSecurityToken(const uint8_t* in, uint32_t inLength, uint8_t* out,
                                    uint32_t outMax, uint32_t* outLength, bool* continueNeeded);

  // Answers the server's offer of security layers: the last step of RFC 4752.
  virtual ZuStatus hiveFinalHandShake(const uint8_t* in, uint32_t inLength, uint8_t* out,
                                      uint32_t outMax, uint32_t* outLength);

 protected:
  ZuSecurityServices() = default;
};

}  // namespace zu
