#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/export.h"
#include "net/login_packets.h"
#include "net/tls_pipe.h"

namespace zu {

enum class LoginState { PlainTcp = 0, HandshakeInPackets = 1, PlainTls = 2 };

// The TLS pipe for servers that carry the handshake inside their login packets. A driver opens it,
// exchanges its pre-login messages in the clear and calls openSSL(); from then on all is TLS, of
// version 1.2 at most, without packet headers.
class ZU_API ZuSSLSS : public ZuSSLSock {
 public:
  ZuSSLSS() { setProtocolType(ZuProtocolType::TlsInLoginPackets); }

  LoginState state() const { return state_; }

  ZuNetStatus openPipe(uint16_t port, const char16_t* host, const char* host8,
                       const char16_t* portSpec) override;

  // After a failure the pipe does not go back to the clear: it can only be closed or opened anew.
  ZuNetStatus openSSL() override;

  ZuNetStatus writePipe(const uint8_t* buffer, uint32_t length, bool outOfBand) override;
  ZuNetStatus readPipe(uint8_t* buffer, uint32_t maximum, uint32_t* got, bool pollMode) override;

 protected:
  ZuNetStatus sendRecords(std::span<const uint8_t> records) override;
  ZuNetStatus flushRecords() override { return packets_.flush(*this); }
  ZuNetStatus receiveRecords(std::span<uint8_t> room, uint32_t* got) override;

 private:
  LoginPackets packets_;
  LoginState state_ = LoginState::PlainTcp;
};

// The pipe's BIO. Its functions serve the pipe on whose behalf the calling thread is inside
// OpenSSL.
extern ZU_API const BioMethod Methods_SSLSS;
ZU_API int sslss_write(BIO* bio, const char* data, int length);
ZU_API int sslss_read(BIO* bio, char* out, int length);
ZU_API long sslss_ctrl(BIO* bio, int command, long number, void* pointer);

}  // namespace zu
