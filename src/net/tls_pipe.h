#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "foundation/core/message.h"
#include "foundation/text/string.h"
#include "net/crypto_call_mapper.h"
#include "net/ssl_call_mapper.h"
#include "net/tcp_pipe.h"

namespace zu {

class TlsCall;

enum class Validation : uint16_t {
  None = 0,
  Verify = 1,
  ForgiveKeyUsage = 2,  // verifies, but forgives an issuer whose key usage lacks keyCertSign
};

// The first two are no longer to be had, and TLS 1.0 only where the system allows it. The last two
// both agree on the best version with the server.
enum class TlsProtocol : uint32_t { Ssl2 = 0, Ssl3 = 1, Tls10 = 2, Negotiated = 3, Best = 4 };

// These take effect at the next open.
struct TlsOptions {
  Validation validation = Validation::Verify;
  TlsProtocol protocol = TlsProtocol::Best;
  const char* cipherList = nullptr;   // borrowed; in OpenSSL's notation, for versions up to 1.2
  uint64_t contextOptions = 0;        // SSL_OP_ bits
  int32_t contextMode = 0;            // SSL_MODE_ bits
  uint32_t handshakeTimeout = 30000;  // milliseconds, for each wait of the handshake
};

// What the BIO is made from through which OpenSSL reaches a pipe's connection.
struct BioMethod {
  int type;
  const char* name;
  int (*write)(BIO*, const char*, int);
  int (*read)(BIO*, char*, int);
  long (*control)(BIO*, int, long, void*);
};

// The TLS client pipe, over an OpenSSL that is loaded at run time. It verifies the server against
// the trust store, but checks the server's name only when a certificate host name is set. The
// calling thread's OpenSSL error queue stays as it was.
class ZU_API ZuSSLSock : public ZuTCPIP {
 public:
  // As a certificate host name, this stands for the host that the pipe was opened to.
  static constexpr const char* kServerName = "#SERVERNAME#";

  ZuSSLSock();

  // Takes over the other's connection, for startSSL().
  explicit ZuSSLSock(ZuTCPIP* other);

  TlsOptions& tlsOptions() { return options_; }

  // The library files, in place of the one that is named after the module. An empty name is
  // ignored.
  void setSSLLibName(const char* name);
  void setCryptoLibName(const char* name);

  // The texts are copied, and may be null. The trust store is PEM or PKCS#12. The key store holds
  // the client's certificate and key as PEM, as DER with the certificate first, or as PKCS#12.
  ZuStatus setTrustStore(const char* path, const char* password);
  ZuStatus setKeyStore(const char* path, const char* storePassword, const char* keyPassword);

  // A null name fails, and posts nothing; an empty one turns the check off.
  ZuStatus setCertificateHostName(const char* name);

  // TLS has no out-of-band data: it is sent like any other. Whatever the network does to a
  // transfer, short of letting a read wait in vain, gives Error.
  ZuNetStatus openPipe(uint16_t port, const char16_t* host, const char* host8,
                       const char16_t* portSpec) override;
  ZuNetStatus closePipe() override;
  ZuNetStatus writePipe(const uint8_t* buffer, uint32_t length, bool outOfBand) override;
  ZuNetStatus readPipe(uint8_t* buffer, uint32_t maximum, uint32_t* got, bool pollMode) override;

  // Starts TLS on the open connection, and closes the pipe if that fails.
  ZuNetStatus startSSL();

  // Its two steps: binding the libraries and making a new context, and the handshake.
  ZuNetStatus initSSL(bool librariesOnly);
  virtual ZuNetStatus openSSL();

  // Ends TLS, and leaves the TCP connection open.
  void closeSSL();

  // The transfers, without the wire log. A read that reaches the time-out gives NoData.
  ZuNetStatus writeSSL(const uint8_t* buffer, uint32_t length);
  ZuNetStatus readSSL(uint8_t* buffer, uint32_t maximum, uint32_t* got);

  // As peekPipe(), with 1 for Ok.
  int handle_read_timeout();

  // X509_V_OK, X509_V_ERR_APPLICATION_VERIFICATION when no name matches, or what the verification
  // of the chain found.
  int checkPeerCertificateHostName() const;

  // Whether an X509_V_ result is accepted, and the message that tells of it.
  bool process_error_code(int x509Error, Message* message) const;
  bool verificationErrorPosted() const { return verificationErrorPosted_; }

  // These need the libraries bound. The caller owns what they read, and may give null for a part of
  // a PKCS#12 file that it does not want.
  const SSL_METHOD* getSSLMethod() const;
  bool handle_pkcs12(const char* path, const char* password, X509** certificate, EVP_PKEY** key,
                     STACK_OF(X509) * *caCertificates) const;
  X509* load_cert(const char* path, const char* password) const;
  EVP_PKEY* load_key(const char* path, const char* password) const;
  bool seed_prng() const { return seed_prng_devrandom(RandomSeed::kDefaultByteCount); }
  bool seed_prng_devrandom(int32_t byteCount) const;

  ZuSSLCallMapper& sslLibrary() { return ssl_; }
  ZuCryptoCallMapper& cryptoLibrary() { return crypto_; }

  // Borrowed, and null unless a handshake has succeeded.
  SSL* session() const { return session_.get(); }

 protected:
  // A highest version of 0 means no limit.
  ZuNetStatus handshake(const BioMethod& method, int highestVersion);
  void dropSession() { session_.reset(); }

  // How the TLS records travel. A receive is called when the socket is ready, and reads it once;
  // it may give Ok and nothing.
  virtual ZuNetStatus sendRecords(std::span<const uint8_t> records);
  virtual ZuNetStatus flushRecords() { return ZuNetStatus::Ok; }
  virtual ZuNetStatus receiveRecords(std::span<uint8_t> room, uint32_t* got);

  bool holdsData() const override;

 private:
  friend class TlsCall;
  friend int sslVerifyCallback(int passed, X509_STORE_CTX* check);

  ZuStatus bindLibraries();
  ZuNetStatus applyKeyStore();
  ZuNetStatus applyTrustStore();
  bool usePkcs12KeyStore();
  bool loadTrustStore();
  ZuStatus createSession(const BioMethod& method, int highestVersion);
  ZuNetStatus failHandshake(const TlsCall& call);
  bool forgives(X509_STORE_CTX* check);
  ZuNetStatus checkServer() const;
  ZuNetStatus read(std::span<uint8_t> room, uint32_t* got, WaitLimit limit);
  ZuNetStatus failTransfer();

  ZuSSLCallMapper ssl_;
  ZuCryptoCallMapper crypto_;
  char sslLibraryName_[CallMapper::kNameSize] = {};
  char cryptoLibraryName_[CallMapper::kNameSize] = {};

  TlsOptions options_;
  ZuString trustStore_;
  ZuStringEx trustStorePassword_;
  ZuString keyStore_;
  ZuStringEx keyStorePassword_;
  ZuStringEx keyPassword_;
  ZuString certificateHostName_;

  OpenSslPtr<SSL_CTX> context_{nullptr, nullptr};
  OpenSslPtr<BIO_METHOD> bioMethod_{nullptr, nullptr};  // outlives the session, whose BIO uses it
  OpenSslPtr<SSL> session_{nullptr, nullptr};
  int systemError_ = 0;  // of the socket, in the current call, and not posted yet
  bool verificationErrorPosted_ = false;
};

}  // namespace zu
