#pragma once

#include <gssapi/gssapi.h>

#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "security/kerberos/gss_call_mapper.h"
#include "security/security_services.h"

namespace zu {

// The name type of a Kerberos principal, 1.2.840.113554.1.2.2.1, as the body of its DER form.
extern ZU_API const uint8_t KERBEROS5_MECH_PRINCIPAL_NAME_BYTES[10];

// Integrated authentication by Kerberos 5, with the user's default credentials. It does not ask the
// server to prove its identity. A UTF-16 name stands for its ISO-8859-1 form and fails if it has
// none; an 8-bit principal name reaches the library as it is.
class ZU_API ZuGSServices : public ZuSecurityServices {
 public:
  explicit ZuGSServices(const char16_t* gssLibrary = nullptr);
  ~ZuGSServices() override;

  // Names the library that the first setServicePrincipalName loads; null changes nothing. After a
  // failure no library is loaded, not even the default one, until another is named.
  ZuStatus setGSSClient(const char16_t* name);

  ZuStatus setServicePrincipalName(const char16_t* name) override;
  ZuStatus setServicePrincipalName(const char* name) override;

  // Where there is no token to send, `outLength` stays as it was.
  ZuStatus getSecurityToken(const uint8_t* in, uint32_t inLength, uint8_t* out, uint32_t outMax,
                            uint32_t* outLength, bool* continueNeeded) override;

  // Chooses the strongest layer on offer, and accepts the server's buffer size.
  ZuStatus hiveFinalHandShake(const uint8_t* in, uint32_t inLength, uint8_t* out, uint32_t outMax,
                              uint32_t* outLength) override;

  // Posts the errors that a status stands for, and succeeds when there are none.
  static ZuStatus mapGSSReturn(OM_uint32 major, OM_uint32 minor);

 private:
  ZuStatus bindLibrary();
  ZuStatus importTarget(gss_OID nameType);
  OM_uint32 advanceContext(OM_uint32* minor, gss_buffer_t input, gss_buffer_t output);

  ZuGSSCallMapper gss_;
  Buffer<char> libraryName_;  // with its terminator; empty for the default
  bool libraryNameLost_ = false;
  Buffer<char> principalName_;  // with its terminator
  gss_name_t target_ = GSS_C_NO_NAME;
  gss_ctx_id_t context_ = GSS_C_NO_CONTEXT;
};

}  // namespace zu
