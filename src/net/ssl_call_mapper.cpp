/*
 * Binds the TLS library, initializes it, and supplies the calls that OpenSSL's headers define as
 * macros or that need this folder's callbacks.
 */
#include "net/ssl_call_mapper.h"

#include "net/tls_call.h"

namespace zu {

ZuStatus ZuSSLCallMapper::initialize(const char* libraryName) {
  return bind(libraryName, Entry::kTable);
}

// An unbound wrapper gives 0, which also counts as failure.
ZuStatus ZuSSLCallMapper::initEx() { return successIf(ssl_library_init() == 1); }

int ZuSSLCallMapper::ssl_library_init() const { return openssl_init_ssl(0, nullptr); }

void ZuSSLCallMapper::ssl_load_error_strings() const {
  openssl_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
}

long ZuSSLCallMapper::ssl_ctx_set_mode(SSL_CTX* context, long mode) const {
  return ssl_ctx_ctrl(context, SSL_CTRL_MODE, mode, nullptr);
}

void ZuSSLCallMapper::ssl_ctx_set_default_password_cb(SSL_CTX* context) const {
  ssl_ctx_set_default_passwd_cb(context, sslPasswordCallback);
}

void ZuSSLCallMapper::ssl_ctx_set_verify(SSL_CTX* context, int mode) const {
  // Three arguments select the wrapper from the list, not this method again.
  ssl_ctx_set_verify(context, mode, sslVerifyCallback);
}

}  // namespace zu
