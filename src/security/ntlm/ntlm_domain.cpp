#include "security/ntlm/ntlm_domain.h"

namespace zu {

ZuStatus ZuNTLMDomain::initialize(const ZuMemoryBuffer* user, const ZuMemoryBuffer* password,
                                  const char16_t* domain, uint16_t domainLength,
                                  const char16_t* workstation, uint16_t workstationLength,
                                  bool forceV2) {
  ZU_TRY(authenticate_.initialize(user, password, domain, domainLength, workstation,
                                  workstationLength, forceV2));
  return negotiate_.initialize(domain, domainLength, workstation, workstationLength);
}

ZuStatus ZuNTLMDomain::getSecurityToken(const uint8_t* in, uint32_t inLength, uint8_t* out,
                                        uint32_t outMax, uint32_t* outLength, bool*) {
  if (!in) return negotiate_.getBytes(out, outMax, outLength);
  ZU_TRY(challenge_.parseBytes(in, inLength));
  ZU_TRY(authenticate_.setChallengeMessage(&challenge_));
  ZU_TRY(authenticate_.computeNTLMResponse());
  return authenticate_.getBytes(out, outMax, outLength);
}

}  // namespace zu
