// The TLS pipe's checks on the server's certificate.

#include <string_view>

#include "foundation/text/ascii.h"
#include "net/private_error_queue.h"
#include "net/tls_pipe.h"

namespace zu {
namespace {

using Entry = ZuCryptoCallMapper::Entry;

constexpr int kNameMismatch = X509_V_ERR_APPLICATION_VERIFICATION;

// The messages are in the order of the errors, except for one that OpenSSL 3 has moved.
Message messageFor(int x509Error) {
  switch (x509Error) {
    case X509_V_OK: return Message::None;
    case X509_V_ERR_INVALID_CA: return Message::IssuerNotAnAuthority;
    case X509_V_ERR_NO_ISSUER_PUBLIC_KEY: return Message::CertificateRefused;
    case X509_V_ERR_APPLICATION_VERIFICATION: return Message::CertificateRefusedByApplication;
    default: break;
  }
  constexpr int kFirst = X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT;
  constexpr int kLast = X509_V_ERR_KEYUSAGE_NO_CERTSIGN;
  if (x509Error < kFirst || x509Error > kLast) return Message::CertificateRefused;
  return static_cast<Message>(toNumber(Message::IssuerNotFound) + x509Error - kFirst);
}

// Names are compared over their whole length, so that one with a NUL in it equals no host's.
class CertificateNames {
 public:
  CertificateNames(const ZuCryptoCallMapper& crypto, X509* certificate)
      : crypto_(crypto), certificate_(certificate) {}

  bool include(std::string_view host) const { return hasDnsName(host) || hasCommonName(host); }

 private:
  bool hasDnsName(std::string_view host) const {
    for (int position = -1;;) {
      void* extension =
          crypto_.x509_get_ext_d2i(certificate_, NID_subject_alt_name, nullptr, &position);
      const auto names =
          crypto_.own(static_cast<GENERAL_NAMES*>(extension), Entry::GENERAL_NAMES_free);
      if (!names) return false;
      for (int i = 0; i < crypto_.sk_num(untyped(names.get())); ++i) {
        const auto* name = static_cast<GENERAL_NAME*>(crypto_.sk_value(untyped(names.get()), i));
        if (name->type == GEN_DNS && equals(name->d.dNSName, host)) return true;
      }
    }
  }

  bool hasCommonName(std::string_view host) const {
    const X509_NAME* subject = crypto_.x509_get_subject_name(certificate_);
    for (int position = -1;;) {
      position = crypto_.x509_name_get_index_by_nid(subject, NID_commonName, position);
      if (position < 0) return false;
      const X509_NAME_ENTRY* entry = crypto_.x509_name_get_entry(subject, position);
      if (equals(crypto_.x509_name_entry_get_data(entry), host)) return true;
    }
  }

  bool equals(const ASN1_STRING* name, std::string_view host) const {
    const std::string_view text(reinterpret_cast<const char*>(crypto_.asn1_string_data(name)),
                                crypto_.asn1_string_length(name));
    return equalsIgnoringAsciiCase(text, host);
  }

  const ZuCryptoCallMapper& crypto_;
  X509* certificate_;
};

// OpenSSL finds an authority whose key usage lacks keyCertSign unfit to be an authority, and unfit
// for the purpose, before it says why. Each is that one fault when nothing else is wrong with the
// certificate: it stands above the server's own, its basic constraints make it an authority, and
// it may serve a server. The server's own certificate signs nothing, so its key usage must fit.
bool lacksOnlyCertificateSigning(const ZuCryptoCallMapper& crypto, X509_STORE_CTX* check) {
  const int x509Error = crypto.x509_store_ctx_get_error(check);
  if (x509Error != X509_V_ERR_INVALID_CA && x509Error != X509_V_ERR_INVALID_PURPOSE) return false;
  if (crypto.x509_store_ctx_get_error_depth(check) == 0) return false;
  X509* certificate = crypto.x509_store_ctx_get_current_cert(check);
  if (!certificate) return false;
  const bool isAuthority = (crypto.x509_get_extension_flags(certificate) & EXFLAG_CA) != 0;
  const bool maySign = (crypto.x509_get_key_usage(certificate) & KU_KEY_CERT_SIGN) != 0;
  const bool servesServers =
      x509Error != X509_V_ERR_INVALID_PURPOSE ||
      (crypto.x509_get_extended_key_usage(certificate) & (XKU_SSL_SERVER | XKU_SGC)) != 0;
  return isAuthority && !maySign && servesServers;
}

auto peerCertificate(const ZuSSLCallMapper& ssl, const ZuCryptoCallMapper& crypto, SSL* session) {
  return crypto.own(session ? ssl.ssl_get_peer_certificate(session) : nullptr, Entry::X509_free);
}

}  // namespace

ZuStatus ZuSSLSock::setCertificateHostName(const char* name) {
  if (!name) return ZuStatus::Failure;
  // A copy that fails must not turn off the check that was asked for before.
  ZuString copy;
  ZU_TRY(copy.initialize(name));
  certificateHostName_ = std::move(copy);
  return ZuStatus::Success;
}

bool ZuSSLSock::process_error_code(int x509Error, Message* message) const {
  *message = messageFor(x509Error);
  return x509Error == X509_V_OK || (x509Error == X509_V_ERR_KEYUSAGE_NO_CERTSIGN &&
                                    options_.validation == Validation::ForgiveKeyUsage);
}

// The verdict on a fault that OpenSSL has found in the chain.
bool ZuSSLSock::forgives(X509_STORE_CTX* check) {
  if (options_.validation == Validation::None) return true;
  const int x509Error = crypto_.x509_store_ctx_get_error(check);
  Message message = Message::None;
  if (process_error_code(x509Error, &message)) return x509Error != X509_V_OK;
  if (options_.validation == Validation::ForgiveKeyUsage &&
      lacksOnlyCertificateSigning(crypto_, check)) {
    // The handshake's result then names the fault as the pipe judges it.
    crypto_.x509_store_ctx_set_error(check, X509_V_ERR_KEYUSAGE_NO_CERTSIGN);
    return true;
  }
  if (errorPosting()) {
    addError(message);
    verificationErrorPosted_ = true;
  }
  return false;
}

int ZuSSLSock::checkPeerCertificateHostName() const {
  std::string_view expected = certificateHostName_.view();
  if (expected.empty()) return X509_V_OK;
  if (expected == kServerName) expected = connectedHost();

  const PrivateErrorQueue queue(crypto_);
  const auto certificate = peerCertificate(ssl_, crypto_, session());
  if (expected.empty() || !certificate ||
      !CertificateNames(crypto_, certificate.get()).include(expected)) {
    return kNameMismatch;
  }
  return static_cast<int>(ssl_.ssl_get_verify_result(session()));
}

ZuNetStatus ZuSSLSock::checkServer() const {
  if (options_.validation == Validation::None) return ZuNetStatus::Ok;
  const int result = checkPeerCertificateHostName();
  Message message = Message::None;
  if (result == kNameMismatch) {
    addError(Message::HostNameMismatch, SqlState::InvalidAuthorization);
  } else if (!process_error_code(result, &message)) {
    addError(message, SqlState::UnableToConnect);
  } else if (!peerCertificate(ssl_, crypto_, session())) {
    // With an anonymous cipher there was nothing to verify.
    addError(Message::CertificateRefused, SqlState::UnableToConnect);
  } else {
    return ZuNetStatus::Ok;
  }
  return ZuNetStatus::Error;
}

}  // namespace zu
