#pragma once

#include <gssapi/gssapi.h>

#include "foundation/core/critical_section.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/call_mapper.h"

namespace zu {

// Held during every call into a GSS-API library, since not all of them are safe for threads.
extern ZU_API ZuCriticalSection GSSLock;

// A GSS-API library (RFC 2744), bound at run time. Each wrapper passes its arguments to the
// function of its name; while unbound it calls nothing and gives GSS_S_FAILURE.
class ZU_API ZuGSSCallMapper : public UtlLibCallMapper {
 public:
  // Null stands for the library of the build setting ZU_GSS_LIBRARY.
  ZuStatus initialize(const char* libraryName);

  OM_uint32 gss_import_name(OM_uint32* minor, gss_buffer_t text, gss_OID nameType,
                            gss_name_t* name) const;
  OM_uint32 gss_acquire_cred(OM_uint32* minor, gss_name_t name, OM_uint32 lifetime,
                             gss_OID_set mechanisms, gss_cred_usage_t usage,
                             gss_cred_id_t* credential, gss_OID_set* actualMechanisms,
                             OM_uint32* actualLifetime) const;
  OM_uint32 gss_init_sec_context(OM_uint32* minor, gss_cred_id_t credential, gss_ctx_id_t* context,
                                 gss_name_t target, gss_OID mechanism, OM_uint32 flags,
                                 OM_uint32 lifetime, gss_channel_bindings_t bindings,
                                 gss_buffer_t input, gss_OID* actualMechanism, gss_buffer_t output,
                                 OM_uint32* actualFlags, OM_uint32* actualLifetime) const;
  OM_uint32 gss_delete_sec_context(OM_uint32* minor, gss_ctx_id_t* context,
                                   gss_buffer_t output) const;
  OM_uint32 gss_release_buffer(OM_uint32* minor, gss_buffer_t buffer) const;
  OM_uint32 gss_release_cred(OM_uint32* minor, gss_cred_id_t* credential) const;
  OM_uint32 gss_release_name(OM_uint32* minor, gss_name_t* name) const;
  OM_uint32 gss_wrap(OM_uint32* minor, gss_ctx_id_t context, int confidential, gss_qop_t protection,
                     gss_buffer_t input, int* wasConfidential, gss_buffer_t output) const;
  OM_uint32 gss_unwrap(OM_uint32* minor, gss_ctx_id_t context, gss_buffer_t input,
                       gss_buffer_t output, int* wasConfidential, gss_qop_t* protection) const;
  OM_uint32 gss_wrap_size_limit(OM_uint32* minor, gss_ctx_id_t context, int confidential,
                                gss_qop_t protection, OM_uint32 outputSize,
                                OM_uint32* inputLimit) const;

 private:
  template <typename Pointer, typename... Arguments>
  OM_uint32 callLocked(EntryPoint<Pointer> entry, OM_uint32* minor, Arguments... arguments) const;
};

}  // namespace zu
