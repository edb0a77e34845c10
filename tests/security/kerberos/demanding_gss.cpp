// The system's GSS-API library, with two habits that others have: it always has the server prove
// its identity, and it refuses a name type only when the name is used.

#include <dlfcn.h>
#include <gssapi/gssapi.h>

#pragma GCC visibility push(default)

OM_uint32 gss_init_sec_context(OM_uint32* minor, gss_cred_id_t credential, gss_ctx_id_t* context,
                               gss_name_t target, gss_OID mechanism, OM_uint32 flags,
                               OM_uint32 lifetime, gss_channel_bindings_t bindings,
                               gss_buffer_t input, gss_OID* actualMechanism, gss_buffer_t output,
                               OM_uint32* actualFlags, OM_uint32* actualLifetime) {
  gss_buffer_desc text;
  gss_OID nameType = GSS_C_NO_OID;
  gss_display_name(minor, target, &text, &nameType);
  gss_release_buffer(minor, &text);
  if (nameType != GSS_C_NO_OID) return GSS_S_BAD_NAMETYPE;

  void* library = dlopen("libgssapi_krb5.so.2", RTLD_NOW);
  const auto real = reinterpret_cast<decltype(&gss_init_sec_context)>(dlsym(library, __func__));
  return real(minor, credential, context, target, mechanism, flags | GSS_C_MUTUAL_FLAG, lifetime,
              bindings, input, actualMechanism, output, actualFlags, actualLifetime);
}

#pragma GCC visibility pop
