// The TLS pipe's own certificate and key, and the certificates that it trusts.

#include "foundation/core/scope_exit.h"
#include "net/private_error_queue.h"
#include "net/tls_call.h"
#include "net/tls_pipe.h"

namespace zu {
namespace {

using Entry = ZuCryptoCallMapper::Entry;

// The "e" makes the file close-on-exec.
auto openFile(const ZuCryptoCallMapper& crypto, const char* path) {
  return crypto.own(path ? crypto.bio_new_file(path, "rbe") : nullptr, Entry::BIO_free);
}

template <typename T>
T* readPem(const ZuCryptoCallMapper& crypto,
           EntryPoint<T* (*)(BIO*, T**, pem_password_cb*, void*)> reader, const char* path,
           const char* password) {
  const PrivateErrorQueue queue(crypto);
  const auto file = openFile(crypto, path);
  if (!file) return nullptr;
  return crypto.call(reader, file.get(), nullptr, sslPasswordCallback, const_cast<char*>(password));
}

bool useKeyAfterDerCertificate(const ZuSSLCallMapper& ssl, const ZuCryptoCallMapper& crypto,
                               SSL_CTX* context, const char* path) {
  const auto file = openFile(crypto, path);
  if (!file || !crypto.own(crypto.d2i_x509_bio(file.get(), nullptr), Entry::X509_free)) {
    return false;
  }
  const auto key = crypto.own(crypto.d2i_privatekey_bio(file.get(), nullptr), Entry::EVP_PKEY_free);
  return key && ssl.ssl_ctx_use_privatekey(context, key.get()) == 1;
}

bool usePemOrDerKeyStore(const ZuSSLCallMapper& ssl, const ZuCryptoCallMapper& crypto,
                         SSL_CTX* context, const char* path) {
  const bool hasCertificate =
      ssl.ssl_ctx_use_certificate_chain_file(context, path) == 1 ||
      ssl.ssl_ctx_use_certificate_file(context, path, SSL_FILETYPE_PEM) == 1 ||
      ssl.ssl_ctx_use_certificate_file(context, path, SSL_FILETYPE_ASN1) == 1;
  return hasCertificate &&
         (ssl.ssl_ctx_use_privatekey_file(context, path, SSL_FILETYPE_PEM) == 1 ||
          ssl.ssl_ctx_use_privatekey_file(context, path, SSL_FILETYPE_ASN1) == 1 ||
          useKeyAfterDerCertificate(ssl, crypto, context, path));
}

// Frees the certificates, of which there may be none.
bool moveInto(X509_STORE* store, STACK_OF(X509) * certificates, const ZuCryptoCallMapper& crypto) {
  const auto stack =
      crypto.own(reinterpret_cast<OPENSSL_STACK*>(certificates), Entry::OPENSSL_sk_free);
  bool added = true;
  for (int i = 0; i < crypto.sk_x509_num(certificates); ++i) {
    const auto certificate = crypto.own(crypto.sk_x509_value(certificates, i), Entry::X509_free);
    added = added && crypto.x509_store_add_cert(store, certificate.get()) == 1;
  }
  return added;
}

}  // namespace

ZuStatus ZuSSLSock::setTrustStore(const char* path, const char* password) {
  ZU_TRY(trustStore_.initialize(path));
  return trustStorePassword_.initialize(password);
}

ZuStatus ZuSSLSock::setKeyStore(const char* path, const char* storePassword,
                                const char* keyPassword) {
  ZU_TRY(keyStore_.initialize(path));
  ZU_TRY(keyStorePassword_.initialize(storePassword));
  return keyPassword_.initialize(keyPassword);
}

bool ZuSSLSock::handle_pkcs12(const char* path, const char* password, X509** certificate,
                              EVP_PKEY** key, STACK_OF(X509) * *caCertificates) const {
  const PrivateErrorQueue queue(crypto_);
  const auto file = openFile(crypto_, path);
  if (!file) return false;
  const auto store = crypto_.own(crypto_.d2i_pkcs12_bio(file.get(), nullptr), Entry::PKCS12_free);
  return store &&
         crypto_.pkcs12_parse(store.get(), password, key, certificate, caCertificates) == 1;
}

X509* ZuSSLSock::load_cert(const char* path, const char* password) const {
  return readPem(crypto_, Entry::PEM_read_bio_X509_AUX, path, password);
}

EVP_PKEY* ZuSSLSock::load_key(const char* path, const char* password) const {
  return readPem(crypto_, Entry::PEM_read_bio_PrivateKey, path, password);
}

ZuNetStatus ZuSSLSock::applyKeyStore() {
  ssl_.ssl_ctx_set_default_passwd_cb_userdata(
      context_.get(), keyPassword_.length() > 0 ? keyPassword_.data() : nullptr);
  if (keyStore_.length() == 0 ||
      usePemOrDerKeyStore(ssl_, crypto_, context_.get(), keyStore_.terminated()) ||
      usePkcs12KeyStore()) {
    return ZuNetStatus::Ok;
  }
  return report(Message::KeyStoreUnusable, SqlState::InvalidAuthorization);
}

bool ZuSSLSock::usePkcs12KeyStore() {
  X509* certificate = nullptr;
  EVP_PKEY* key = nullptr;
  const ScopeExit release([&] {
    crypto_.x509_free(certificate);
    crypto_.evp_pkey_free(key);
  });
  return handle_pkcs12(keyStore_.terminated(), keyStorePassword_.terminated(), &certificate, &key,
                       nullptr) &&
         (!certificate || ssl_.ssl_ctx_use_certificate(context_.get(), certificate) == 1) &&
         (!key || ssl_.ssl_ctx_use_privatekey(context_.get(), key) == 1) &&
         ssl_.ssl_ctx_check_private_key(context_.get()) == 1;
}

ZuNetStatus ZuSSLSock::applyTrustStore() {
  const bool verifies = options_.validation != Validation::None;
  ssl_.ssl_ctx_set_verify(context_.get(), verifies ? SSL_VERIFY_PEER : SSL_VERIFY_NONE);
  if (!verifies) return ZuNetStatus::Ok;
  if (trustStore_.length() == 0) {
    addError(Message::TrustStoreUnusable, SqlState::InvalidAuthorization);
    return ZuNetStatus::Error;
  }
  if (loadTrustStore()) return ZuNetStatus::Ok;
  return report(Message::TrustStoreUnusable, SqlState::InvalidAuthorization);
}

// The store starts empty, so that nothing is trusted but what the file holds now.
bool ZuSSLSock::loadTrustStore() {
  X509_STORE* store = crypto_.x509_store_new();
  if (!store) return false;
  ssl_.ssl_ctx_set_cert_store(context_.get(), store);

  // The certificate that belongs to a key is the file's owner's, and no authority.
  X509* owner = nullptr;
  EVP_PKEY* key = nullptr;
  STACK_OF(X509)* authorities = nullptr;
  const char* path = trustStore_.terminated();
  if (!handle_pkcs12(path, trustStorePassword_.terminated(), &owner, &key, &authorities)) {
    return ssl_.ssl_ctx_load_verify_locations(context_.get(), path, nullptr) == 1;
  }
  crypto_.x509_free(owner);
  crypto_.evp_pkey_free(key);
  return moveInto(store, authorities, crypto_);
}

}  // namespace zu
