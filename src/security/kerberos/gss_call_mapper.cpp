#include "security/kerberos/gss_call_mapper.h"

#include "foundation/os/entry_table.h"

namespace zu {
namespace {

#define ZU_GSS_ENTRIES(X)   \
  X(gss_import_name)        \
  X(gss_acquire_cred)       \
  X(gss_init_sec_context)   \
  X(gss_delete_sec_context) \
  X(gss_release_buffer)     \
  X(gss_release_cred)       \
  X(gss_release_name)       \
  X(gss_wrap)               \
  X(gss_unwrap)             \
  X(gss_wrap_size_limit)

ZU_ENTRY_TABLE(Entry, ZU_GSS_ENTRIES);

}  // namespace

constinit ZuCriticalSection GSSLock;

ZuStatus ZuGSSCallMapper::initialize(const char* libraryName) {
  return bind(libraryName ? libraryName : ZU_GSS_LIBRARY, Entry::kTable);
}

template <typename Pointer, typename... Arguments>
OM_uint32 ZuGSSCallMapper::callLocked(EntryPoint<Pointer> entry, OM_uint32* minor,
                                      Arguments... arguments) const {
  if (minor) *minor = 0;
  if (!isBound()) return GSS_S_FAILURE;
  const LockGuard guard(GSSLock);
  return call(entry, minor, arguments...);
}

OM_uint32 ZuGSSCallMapper::gss_import_name(OM_uint32* minor, gss_buffer_t text, gss_OID nameType,
                                           gss_name_t* name) const {
  return callLocked(Entry::gss_import_name, minor, text, nameType, name);
}

OM_uint32 ZuGSSCallMapper::gss_acquire_cred(OM_uint32* minor, gss_name_t name, OM_uint32 lifetime,
                                            gss_OID_set mechanisms, gss_cred_usage_t usage,
                                            gss_cred_id_t* credential,
                                            gss_OID_set* actualMechanisms,
                                            OM_uint32* actualLifetime) const {
  return callLocked(Entry::gss_acquire_cred, minor, name, lifetime, mechanisms, usage, credential,
                    actualMechanisms, actualLifetime);
}

OM_uint32 ZuGSSCallMapper::gss_init_sec_context(OM_uint32* minor, gss_cred_id_t credential,
                                                gss_ctx_id_t* context, gss_name_t target,
                                                gss_OID mechanism, OM_uint32 flags,
                                                OM_uint32 lifetime, gss_channel_bindings_t bindings,
                                                gss_buffer_t input, gss_OID* actualMechanism,
                                                gss_buffer_t output, OM_uint32* actualFlags,
                                                OM_uint32* actualLifetime) const {
  return callLocked(Entry::gss_init_sec_context, minor, credential, context, target, mechanism,
                    flags, lifetime, bindings, input, actualMechanism, output, actualFlags,
                    actualLifetime);
}

OM_uint32 ZuGSSCallMapper::gss_delete_sec_context(OM_uint32* minor, gss_ctx_id_t* context,
                                                  gss_buffer_t output) const {
  return callLocked(Entry::gss_delete_sec_context, minor, context, output);
}

OM_uint32 ZuGSSCallMapper::gss_release_buffer(OM_uint32* minor, gss_buffer_t buffer) const {
  return callLocked(Entry::gss_release_buffer, minor, buffer);
}

OM_uint32 ZuGSSCallMapper::gss_release_cred(OM_uint32* minor, gss_cred_id_t* credential) const {
  return callLocked(Entry::gss_release_cred, minor, credential);
}

OM_uint32 ZuGSSCallMapper::gss_release_name(OM_uint32* minor, gss_name_t* name) const {
  return callLocked(Entry::gss_release_name, minor, name);
}

OM_uint32 ZuGSSCallMapper::gss_wrap(OM_uint32* minor, gss_ctx_id_t context, int confidential,
                                    gss_qop_t protection, gss_buffer_t input, int* wasConfidential,
                                    gss_buffer_t output) const {
  return callLocked(Entry::gss_wrap, minor, context, confidential, protection, input,
                    wasConfidential, output);
}

OM_uint32 ZuGSSCallMapper::gss_unwrap(OM_uint32* minor, gss_ctx_id_t context, gss_buffer_t input,
                                      gss_buffer_t output, int* wasConfidential,
                                      gss_qop_t* protection) const {
  return callLocked(Entry::gss_unwrap, minor, context, input, output, wasConfidential, protection);
}

OM_uint32 ZuGSSCallMapper::gss_wrap_size_limit(OM_uint32* minor, gss_ctx_id_t context,
                                               int confidential, gss_qop_t protection,
                                               OM_uint32 outputSize, OM_uint32* inputLimit) const {
  return callLocked(Entry::gss_wrap_size_limit, minor, context, confidential, protection,
                    outputSize, inputLimit);
}

}  // namespace zu
