// Setting up, opening and closing the TLS pipe. Its stores, its checks on the server and its
// transfers each have a file of their own.

#include "net/tls_pipe.h"

#include "foundation/core/scope_exit.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/text/copying.h"
#include "net/tls_call.h"
#include "security/ciphers/crypto_library.h"

namespace zu {
namespace {

using namespace std::chrono_literals;
using SslEntry = ZuSSLCallMapper::Entry;
using CryptoEntry = ZuCryptoCallMapper::Entry;

constexpr size_t kErrorTextSize = 1024;

// OpenSSL's own socket BIO would raise SIGPIPE.
constexpr BioMethod kSocketMethod = {BIO_TYPE_SOCKET, "pipe", TlsCall::write, TlsCall::read,
                                     TlsCall::control};

// Empties the error queue into the text.
ZuStatus describeErrors(const ZuCryptoCallMapper& crypto, ZuString* text) {
  // Each call removes the oldest error, and 0 means that the queue is empty. Two errors give
  // "[first][second]".
  while (const unsigned long error = crypto.err_get_error()) {
    char description[kErrorTextSize];
    crypto.err_error_string_n(error, description, sizeof description);
    ZU_TRY(text->concat('['));
    ZU_TRY(text->concat(description));
    ZU_TRY(text->concat(']'));
  }
  return ZuStatus::Success;
}

// Used when OpenSSL's queue has no text. A lost connection without a socket error means that the
// server closed in mid-handshake; with one, it was an I/O failure.
const char* describeTransport(ZuNetStatus status, int systemError) {
  if (status == ZuNetStatus::Ok) return "[Unknown SSL Error]";
  return status == ZuNetStatus::ConnectionLost && systemError == 0
             ? "[EOF observed which violates protocol]"
             : "[Underlying BIO reported an I/O error]";
}

}  // namespace

ZuSSLSock::ZuSSLSock() { setProtocolType(ZuProtocolType::Tls); }

// The base constructor marks the pipe as plain TCP, so the type has to be set again after it. Only
// the connection is taken over: the TLS options start from their defaults.
ZuSSLSock::ZuSSLSock(ZuTCPIP* other) : ZuTCPIP(other) { setProtocolType(ZuProtocolType::Tls); }

void ZuSSLSock::setSSLLibName(const char* name) {
  if (name && *name) strCopy(sslLibraryName_, sizeof sslLibraryName_, name);
}

void ZuSSLSock::setCryptoLibName(const char* name) {
  if (name && *name) strCopy(cryptoLibraryName_, sizeof cryptoLibraryName_, name);
}

bool ZuSSLSock::seed_prng_devrandom(int32_t byteCount) const {
  return crypto_.seedFrom(RandomSeed::kDefaultFile, byteCount);
}

ZuNetStatus ZuSSLSock::openPipe(uint16_t port, const char16_t* host, const char* host8,
                                const char16_t* portSpec) {
  dropSession();
  // The context is made before connecting, so a missing library or a refused cipher list fails
  // without touching the network. A connect time-out also comes out as Error here.
  if (initSSL(false) != ZuNetStatus::Ok ||
      ZuTCPIP::openPipe(port, host, host8, portSpec) != ZuNetStatus::Ok) {
    return ZuNetStatus::Error;
  }
  if (openSSL() == ZuNetStatus::Ok) return ZuNetStatus::Ok;
  static_cast<void>(closePipe());
  return ZuNetStatus::Error;
}

ZuNetStatus ZuSSLSock::startSSL() {
  if (initSSL(false) == ZuNetStatus::Ok && openSSL() == ZuNetStatus::Ok) return ZuNetStatus::Ok;
  static_cast<void>(closePipe());
  return ZuNetStatus::Error;
}

ZuNetStatus ZuSSLSock::closePipe() {
  // The farewell needs the socket, so TLS must end before TCP closes.
  closeSSL();
  return ZuTCPIP::closePipe();
}

// The farewell is a courtesy: it neither waits for a server that has stopped reading, nor complains
// of one that has gone.
void ZuSSLSock::closeSSL() {
  // The zero deadline only asks whether the socket can take data now. If not, the farewell is
  // skipped and the session just dropped.
  if (session_ && isConnected() && waitForEvents(socket(), POLLOUT, Deadline(0ms)) > 0) {
    const ScopeExit restore([this, posting = errorPosting()] { setErrorPosting(posting); });
    setErrorPosting(false);
    // Without a current call the BIO's functions would fail and the farewell would not go out. It
    // ends before the error posting is restored, as locals are destroyed in reverse order.
    const TlsCall call(*this, 0ms);
    ssl_.ssl_shutdown(session());
  }
  dropSession();
}

ZuStatus ZuSSLSock::bindLibraries() {
  if (ssl_.isBound() && crypto_.isBound()) return ZuStatus::Success;
  CryptoLibrary library;
  if (failed(library.deriveName())) {
    if (ZuError* error = ZuErrorKeeper::getLastError()) {
      error->setSqlState(SqlState::UnableToConnect);
    }
    return ZuStatus::Failure;
  }
  // Each library is bound only if it is not bound yet, so a retry after the second one failed does
  // not bind the first again.
  if ((ssl_.isBound() || succeeded(library.bind(ssl_, sslLibraryName_))) &&
      (crypto_.isBound() || succeeded(library.bind(crypto_, cryptoLibraryName_)))) {
    return ZuStatus::Success;
  }
  return fail(Message::TlsLibraryNotLoaded, SqlState::UnableToConnect);
}

// TLS 1.0 is asked for as a highest version, so that the system's lowest one still holds.
const SSL_METHOD* ZuSSLSock::getSSLMethod() const {
  const bool exists =
      options_.protocol >= TlsProtocol::Tls10 && options_.protocol <= TlsProtocol::Best;
  return exists ? ssl_.sslv23_client_method() : nullptr;
}

ZuNetStatus ZuSSLSock::initSSL(bool librariesOnly) {
  if (failed(bindLibraries())) return ZuNetStatus::Error;
  if (librariesOnly) return ZuNetStatus::Ok;

  // This needs the crypto library, so it can only come after the binding.
  const PrivateErrorQueue queue(crypto_);
  const SSL_METHOD* method = getSSLMethod();
  context_ = ssl_.own(method ? ssl_.ssl_ctx_new(method) : nullptr, SslEntry::SSL_CTX_free);
  if (!context_) return report(Message::TlsProtocolUnavailable, SqlState::UnableToConnect);

  ssl_.ssl_ctx_set_mode(context_.get(), SSL_MODE_AUTO_RETRY | options_.contextMode);
  ssl_.ssl_ctx_set_options(context_.get(), options_.contextOptions);
  ssl_.ssl_ctx_set_default_password_cb(context_.get());
  if (options_.cipherList &&
      ssl_.ssl_ctx_set_cipher_list(context_.get(), options_.cipherList) != 1) {
    // Dropping the context makes a later openSSL() fail, where it would otherwise go ahead with
    // OpenSSL's default ciphers.
    context_.reset();
    return report(Message::CipherListRefused, SqlState::UnableToConnect);
  }
  return ZuNetStatus::Ok;
}

ZuNetStatus ZuSSLSock::openSSL() { return handshake(kSocketMethod, 0); }

ZuNetStatus ZuSSLSock::handshake(const BioMethod& method, int highestVersion) {
  // The old session goes first because its BIO uses the method object that createSession() is
  // about to replace.
  dropSession();
  if (!context_) return report(Message::TlsProtocolUnavailable, SqlState::UnableToConnect);
  // The option overrides the caller's limit: openSSL() passes 0, for no limit, and Tls10 turns
  // that into TLS1_VERSION.
  if (options_.protocol == TlsProtocol::Tls10) highestVersion = TLS1_VERSION;
  verificationErrorPosted_ = false;

  // Begun before the stores are loaded, so their OpenSSL errors land in the private queue too. The
  // limit applies to each wait, so a slow handshake may take longer in total.
  const TlsCall call(*this, WaitLimit(options_.handshakeTimeout));
  if (applyKeyStore() != ZuNetStatus::Ok || applyTrustStore() != ZuNetStatus::Ok) {
    return ZuNetStatus::Error;
  }
  // Nothing may be sent to a server that was refused.
  ScopeExit refuse([this] { dropSession(); });
  if (failed(createSession(method, highestVersion))) return ZuNetStatus::Error;
  if (ssl_.ssl_connect(session()) != 1) return failHandshake(call);
  if (checkServer() != ZuNetStatus::Ok) return ZuNetStatus::Error;
  refuse.dismiss();
  return ZuNetStatus::Ok;
}

ZuStatus ZuSSLSock::createSession(const BioMethod& method, int highestVersion) {
  bioMethod_ =
      crypto_.own(crypto_.bio_meth_new(method.type, method.name), CryptoEntry::BIO_meth_free);
  session_ = ssl_.own(ssl_.ssl_new(context_.get()), SslEntry::SSL_free);
  // Whichever of the two was made is already owned by its member, so nothing has to be freed here.
  if (!bioMethod_ || !session_) return failOutOfMemory();
  crypto_.bio_meth_set_write(bioMethod_.get(), method.write);
  crypto_.bio_meth_set_read(bioMethod_.get(), method.read);
  crypto_.bio_meth_set_ctrl(bioMethod_.get(), method.control);

  BIO* bio = crypto_.bio_new(bioMethod_.get());
  if (!bio) return failOutOfMemory();
  // OpenSSL refuses to read or write through a BIO that is not marked as initialized, and a custom
  // method has no create function here to do it.
  crypto_.bio_set_init(bio, 1);
  // The session takes ownership of the BIO. With the same one for reading and writing it uses up a
  // single reference, so the BIO must not be freed separately.
  ssl_.ssl_set_bio(session(), bio, bio);
  ssl_.ssl_set_ex_data(session(), 0, this);
  if (highestVersion != 0) {
    ssl_.ssl_ctrl(session(), SSL_CTRL_SET_MAX_PROTO_VERSION, highestVersion, nullptr);
  }
  return ZuStatus::Success;
}

ZuNetStatus ZuSSLSock::failHandshake(const TlsCall& call) {
  const ZuNetStatus transport = call.transportStatus();
  // Time-outs are told apart first, since OpenSSL itself only sees a failed read. NoData means
  // that the wait for the server reached its limit.
  if (transport == ZuNetStatus::NoData || transport == ZuNetStatus::TimedOut) {
    return report(Message::HandshakeTimedOut, SqlState::UnableToConnect);
  }
  // With posting off the text would go nowhere, so it is not built.
  if (!errorPosting()) return ZuNetStatus::Error;
  ssl_.ssl_load_error_strings();
  ZuString text;
  // If the text could not be completed or the queue was empty, the transport's status supplies the
  // description.
  const bool described = succeeded(describeErrors(crypto_, &text)) && text.length() > 0;
  return report(Message::HandshakeFailed, SqlState::UnableToConnect,
                described ? text.terminated() : describeTransport(transport, systemError_));
}

}  // namespace zu
