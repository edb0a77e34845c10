#pragma once

// Certificates and a TLS server, made with OpenSSL alone.

#include <openssl/ssl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/loopback.h"

namespace zu::test {

struct Profile {
  std::string commonName = "server";
  std::vector<std::string> dnsNames;
  bool authority = false;
  const char* keyUsage = nullptr;
  const char* extendedKeyUsage = nullptr;
  int daysLeft = 1;
};

// A certificate and its key.
class Identity {
 public:
  // Self-signed without an issuer.
  explicit Identity(const Profile& profile, const Identity* issuer = nullptr);

  X509* certificate() const { return certificate_.get(); }
  EVP_PKEY* key() const { return key_.get(); }

  std::string certificatePem() const;
  std::string keyPem(const char* password = nullptr) const;
  std::string certificateDer() const;
  std::string keyDer() const;
  std::string keyStorePkcs12(const char* password) const;
  std::string trustStorePkcs12(const char* password) const;

 private:
  std::shared_ptr<EVP_PKEY> key_;
  std::shared_ptr<X509> certificate_;
};

// The server's side of one TLS connection.
class TlsPeer {
 public:
  explicit TlsPeer(const Identity& identity);

  SSL* session() const { return session_.get(); }

  // Before the handshake.
  void demandCertificateFrom(const Identity& authority);

  bool accept(const PeerSocket& client);
  bool send(std::string_view bytes);

  // Gives fewer bytes only when the connection ends.
  std::string receive(size_t count);

  // The record that send() would have sent.
  std::string seal(std::string_view bytes);

 private:
  std::shared_ptr<SSL_CTX> context_;
  std::shared_ptr<SSL> session_;
};

// Empties a memory BIO.
std::string drain(BIO* memory);

}  // namespace zu::test
