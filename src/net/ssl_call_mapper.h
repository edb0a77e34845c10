/*
 * Binds OpenSSL's TLS library at run time and offers its functions as const methods. The list of
 * names is expanded once into the table that initialize() hands to bind(), and once into wrappers
 * that pass their arguments to the bound function. Methods written by hand build on those wrappers
 * where OpenSSL has only a macro or where the pipes' own callbacks are to be installed. The
 * wrappers reach the library only after a successful binding, so initialize() comes first.
 */
#pragma once

#include <openssl/ssl.h>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/entry_table.h"
#include "net/openssl_call_mapper.h"

// Each function, and the name of its wrapper.
#define ZU_SSL_ENTRIES(X)                                                           \
  X(OPENSSL_init_ssl, openssl_init_ssl)                                             \
  X(SSL_CIPHER_get_name, ssl_cipher_get_name)                                       \
  X(SSL_CTX_check_private_key, ssl_ctx_check_private_key)                           \
  X(SSL_CTX_ctrl, ssl_ctx_ctrl)                                                     \
  X(SSL_CTX_free, ssl_ctx_free)                                                     \
  X(SSL_CTX_load_verify_locations, ssl_ctx_load_verify_locations)                   \
  X(SSL_CTX_new, ssl_ctx_new)                                                       \
  X(SSL_CTX_set_cert_store, ssl_ctx_set_cert_store)                                 \
  X(SSL_CTX_set_cipher_list, ssl_ctx_set_cipher_list)                               \
  X(SSL_CTX_set_default_passwd_cb, ssl_ctx_set_default_passwd_cb)                   \
  X(SSL_CTX_set_default_passwd_cb_userdata, ssl_ctx_set_default_passwd_cb_userdata) \
  X(SSL_CTX_set_default_verify_paths, ssl_ctx_set_default_verify_paths)             \
  X(SSL_CTX_set_options, ssl_ctx_set_options)                                       \
  X(SSL_CTX_set_verify, ssl_ctx_set_verify)                                         \
  X(SSL_CTX_set_verify_depth, ssl_ctx_set_verify_depth)                             \
  X(SSL_CTX_use_certificate, ssl_ctx_use_certificate)                               \
  X(SSL_CTX_use_certificate_chain_file, ssl_ctx_use_certificate_chain_file)         \
  X(SSL_CTX_use_certificate_file, ssl_ctx_use_certificate_file)                     \
  X(SSL_CTX_use_PrivateKey, ssl_ctx_use_privatekey)                                 \
  X(SSL_CTX_use_PrivateKey_file, ssl_ctx_use_privatekey_file)                       \
  X(SSL_connect, ssl_connect)                                                       \
  X(SSL_ctrl, ssl_ctrl)                                                             \
  X(SSL_free, ssl_free)                                                             \
  X(SSL_get1_peer_certificate, ssl_get_peer_certificate)                            \
  X(SSL_get_current_cipher, ssl_get_current_cipher)                                 \
  X(SSL_get_error, ssl_get_error)                                                   \
  X(SSL_get_ex_data, ssl_get_ex_data)                                               \
  X(SSL_get_rbio, ssl_get_rbio)                                                     \
  X(SSL_get_verify_result, ssl_get_verify_result)                                   \
  X(SSL_get_version, ssl_get_version)                                               \
  X(SSL_new, ssl_new)                                                               \
  X(SSL_pending, ssl_pending)                                                       \
  X(SSL_read, ssl_read)                                                             \
  X(SSL_set_bio, ssl_set_bio)                                                       \
  X(SSL_set_ex_data, ssl_set_ex_data)                                               \
  X(SSL_set_fd, ssl_set_fd)                                                         \
  X(SSL_shutdown, ssl_shutdown)                                                     \
  X(SSL_write, ssl_write)                                                           \
  X(TLS_client_method, sslv23_client_method)                                        \
  X(TLSv1_client_method, tlsv1_client_method)

namespace zu {

// The TLS functions of OpenSSL, bound at run time.
class ZU_API ZuSSLCallMapper : public OpenSslCallMapper {
 public:
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // TLSv1_client_method
  ZU_ENTRY_TABLE(Entry, ZU_SSL_ENTRIES);
#pragma GCC diagnostic pop

  // A null name fails, and posts nothing.
  ZuStatus initialize(const char* libraryName);
  // Succeeds only if OPENSSL_init_ssl() returns 1.
  ZuStatus initEx() override;

  // Some wrappers differ from the function behind them. ssl_get_peer_certificate() calls
  // SSL_get1_peer_certificate(), which adds a reference, so the caller has to free the
  // certificate. sslv23_client_method() calls TLS_client_method(), which negotiates the version,
  // whereas tlsv1_client_method() is fixed to TLS 1.0.
  ZU_SSL_ENTRIES(ZU_OPENSSL_WRAPPER)

  int ssl_library_init() const;
  // May be repeated, since OPENSSL_init_ssl() does each part of its work only once.
  void ssl_load_error_strings() const;
  // Adds the given bits to the modes already set, clears none, and gives the resulting mask.
  long ssl_ctx_set_mode(SSL_CTX* context, long mode) const;

  // These install the callbacks of the TLS pipes. The password is the callback's user data; outside
  // a pipe's handshake, OpenSSL's own verdict on a certificate stands.
  void ssl_ctx_set_default_password_cb(SSL_CTX* context) const;
  // Shares its name with a wrapper from the list. Given exactly these argument types, the compiler
  // prefers this method to the template; a mode of another type, such as long, would select the
  // wrapper, which passes on two arguments and installs no callback.
  void ssl_ctx_set_verify(SSL_CTX* context, int mode) const;

  // OpenSSL has dropped these protocols.
  const SSL_METHOD* sslv2_client_method() const { return nullptr; }
  // SSL_CTX_new() gives no context for a null method, so a caller that chooses one of these two
  // protocols has to be ready for a null context.
  const SSL_METHOD* sslv3_client_method() const { return nullptr; }
};

}  // namespace zu
