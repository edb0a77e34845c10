#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/secrets/memory_buffer.h"
#include "security/ntlm/authenticate_message.h"
#include "security/ntlm/challenge_message.h"
#include "security/ntlm/negotiate_message.h"
#include "security/security_services.h"

namespace zu {

// Integrated authentication by NTLM (MS-NLMP), as the client. The exchange has two tokens and no
// final handshake.
class ZU_API ZuNTLMDomain : public ZuSecurityServices {
 public:
  // The holders are plain ones, and nothing is borrowed. A length may be kNtlmTerminatedName.
  ZuStatus initialize(const ZuMemoryBuffer* user, const ZuMemoryBuffer* password,
                      const char16_t* domain, uint16_t domainLength, const char16_t* workstation,
                      uint16_t workstationLength, bool forceV2);

  // NTLM has no use for the name.
  ZuStatus setServicePrincipalName(const char16_t*) override { return ZuStatus::Success; }
  ZuStatus setServicePrincipalName(const char*) override { return ZuStatus::Success; }

  // Gives the first token for a null input, and the second for the server's challenge. It does not
  // write `continueNeeded`.
  ZuStatus getSecurityToken(const uint8_t* in, uint32_t inLength, uint8_t* out, uint32_t outMax,
                            uint32_t* outLength, bool* continueNeeded) override;

 private:
  NTLMAuthenticateMessage authenticate_;
  NTLMNegotiateMessage negotiate_;
  NTLMChallengeMessage challenge_;
};

}  // namespace zu
