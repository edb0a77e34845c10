/*
 * Makes P-256 keys and X.509 certificates in memory and plays the server end of a TLS session over
 * a socket that is already connected. An Identity is filled in and signed by its constructor; its
 * encoders then write to a memory BIO and drain it into a string. A TlsPeer takes an Identity, may
 * be told to demand a client certificate, and must accept a socket before it sends, receives or
 * seals. Shared pointers own the OpenSSL objects, so copies of an Identity share one key and
 * certificate.
 */
#include "net/tls_peer.h"

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

namespace zu::test {
namespace {

constexpr long kDay = 24 * 60 * 60;

template <typename Write>
std::string written(Write write) {
  const std::shared_ptr<BIO> memory(BIO_new(BIO_s_mem()), BIO_free);
  write(memory.get());
  return drain(memory.get());
}

// A null key and owner give a store of certificates alone. The zeros choose the library's default
// algorithms, and the ones are the iteration counts of encryption and MAC.
std::string pkcs12(const char* password, EVP_PKEY* key, X509* owner, STACK_OF(X509) * others) {
  const std::shared_ptr<PKCS12> store(
      PKCS12_create(password, nullptr, key, owner, others, 0, 0, 1, 1, 0), PKCS12_free);
  return written([&](BIO* out) { i2d_PKCS12_bio(out, store.get()); });
}

void addExtension(X509* certificate, int type, const char* value) {
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, type, value);
  // Adds a copy at the end of the list, so the original is still ours to free.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

void addDnsNames(X509* certificate, const std::vector<std::string>& texts) {
  const std::shared_ptr<GENERAL_NAMES> names(GENERAL_NAMES_new(), GENERAL_NAMES_free);
  for (const std::string& text : texts) {
    ASN1_IA5STRING* value = ASN1_IA5STRING_new();
    // The explicit length keeps zero bytes inside a name: "db" followed by a zero is stored as
    // three bytes.
    ASN1_STRING_set(value, text.data(), static_cast<int>(text.size()));
    GENERAL_NAME* name = GENERAL_NAME_new();
    // Ownership moves inwards: the name takes the value, and the list takes the name, so freeing
    // the list frees them all.
    GENERAL_NAME_set0_value(name, GEN_DNS, value);
    sk_GENERAL_NAME_push(names.get(), name);
  }
  X509_add1_ext_i2d(certificate, NID_subject_alt_name, names.get(), 0, X509V3_ADD_DEFAULT);
}

}  // namespace

std::string drain(BIO* memory) {
  std::string bytes(BIO_ctrl_pending(memory), '\0');
  BIO_read(memory, bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

Identity::Identity(const Profile& profile, const Identity* issuer)
    : key_(EVP_EC_gen("P-256"), EVP_PKEY_free), certificate_(X509_new(), X509_free) {
  X509* made = certificate();
  // A self-signed certificate is its own issuer, so its subject must be set before the issuer name
  // is copied from it below.
  if (!issuer) issuer = this;
  X509_set_version(made, X509_VERSION_3);
  // Starting a week back leaves room for an expired certificate: daysLeft of -1 gives a period
  // from seven days ago to yesterday. A value of -7 or less would leave no period at all.
  X509_gmtime_adj(X509_getm_notBefore(made), -7 * kDay);
  X509_gmtime_adj(X509_getm_notAfter(made), profile.daysLeft * kDay);
  X509_NAME_add_entry_by_NID(X509_get_subject_name(made), NID_commonName, V_ASN1_UTF8STRING,
                             reinterpret_cast<const uint8_t*>(profile.commonName.data()),
                             static_cast<int>(profile.commonName.size()), -1, 0);
  X509_set_issuer_name(made, X509_get_subject_name(issuer->certificate()));
  X509_set_pubkey(made, key());
  addExtension(made, NID_basic_constraints, profile.authority ? "CA:TRUE" : "CA:FALSE");
  if (profile.keyUsage) addExtension(made, NID_key_usage, profile.keyUsage);
  if (profile.extendedKeyUsage) addExtension(made, NID_ext_key_usage, profile.extendedKeyUsage);
  if (!profile.dnsNames.empty()) addDnsNames(made, profile.dnsNames);
  // Comes last because the signature covers all the fields set above.
  X509_sign(made, issuer->key(), EVP_sha256());
}

std::string Identity::certificatePem() const {
  return written([&](BIO* out) { PEM_write_bio_X509(out, certificate()); });
}

std::string Identity::keyPem(const char* password) const {
  return written([&](BIO* out) {
    // Without a password no cipher is used and the key is written in the clear. With one, the null
    // callback makes OpenSSL take the last argument as a zero-terminated passphrase.
    PEM_write_bio_PrivateKey(out, key(), password ? EVP_aes_128_cbc() : nullptr, nullptr, 0,
                             nullptr, const_cast<char*>(password));
  });
}

std::string Identity::certificateDer() const {
  return written([&](BIO* out) { i2d_X509_bio(out, certificate()); });
}

std::string Identity::keyDer() const {
  return written([&](BIO* out) { i2d_PrivateKey_bio(out, key()); });
}

std::string Identity::keyStorePkcs12(const char* password) const {
  return pkcs12(password, key(), certificate(), nullptr);
}

std::string Identity::trustStorePkcs12(const char* password) const {
  // The certificate goes in as an accompanying one, without a key. The stack only borrows it, so
  // sk_X509_free releases the stack and leaves the certificate to the Identity.
  STACK_OF(X509)* authorities = sk_X509_new_null();
  sk_X509_push(authorities, certificate());
  std::string bytes = pkcs12(password, nullptr, nullptr, authorities);
  sk_X509_free(authorities);
  return bytes;
}

TlsPeer::TlsPeer(const Identity& identity)
    : context_(SSL_CTX_new(TLS_server_method()), SSL_CTX_free),
      session_(SSL_new(context_.get()), SSL_free) {
  SSL_use_certificate(session(), identity.certificate());
  SSL_use_PrivateKey(session(), identity.key());
}

void TlsPeer::demandCertificateFrom(const Identity& authority) {
  // The session was made from this context and looks up its store when it verifies, so an
  // authority added now still counts. The flags below make a client without a certificate fail the
  // handshake.
  X509_STORE_add_cert(SSL_CTX_get_cert_store(context_.get()), authority.certificate());
  SSL_set_verify(session(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
}

bool TlsPeer::accept(const PeerSocket& client) {
  // The session uses the descriptor without owning it; closing it stays with the PeerSocket.
  SSL_set_fd(session(), client.get());
  return SSL_accept(session()) == 1;
}

bool TlsPeer::send(std::string_view bytes) {
  return SSL_write(session(), bytes.data(), static_cast<int>(bytes.size())) > 0;
}

std::string TlsPeer::receive(size_t count) {
  std::string bytes(count, '\0');
  size_t filled = 0;
  for (size_t got = 0; filled < count; filled += got) {
    // Leaves before the loop adds got, so a failed read counts for nothing.
    if (SSL_read_ex(session(), &bytes[filled], count - filled, &got) != 1) break;
  }
  return bytes.substr(0, filled);
}

std::string TlsPeer::seal(std::string_view bytes) {
  // Output goes to a memory BIO for one send, then back to the descriptor used for reading. The
  // session has counted the record as sent, so the caller must deliver it before anything later
  // from this peer.
  SSL_set0_wbio(session(), BIO_new(BIO_s_mem()));
  send(bytes);
  std::string record = drain(SSL_get_wbio(session()));
  SSL_set_wfd(session(), SSL_get_rfd(session()));
  return record;
}

}  // namespace zu::test
