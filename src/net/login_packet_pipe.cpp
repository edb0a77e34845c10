/*
 * Runs one connection as plain TCP, then with its TLS handshake wrapped in login packets, and
 * finally as plain TLS. The state steers two layers: writePipe() and readPipe() choose between the
 * TCP and the TLS base class for the caller's data, while sendRecords() and receiveRecords()
 * choose between packets and the bare socket for the TLS records beneath. openPipe() must come
 * before openSSL().
 */
#include "net/login_packet_pipe.h"

#include "net/tls_call.h"

namespace zu {

constinit const BioMethod Methods_SSLSS = {BIO_TYPE_SOCKET, "sslss", sslss_write, sslss_read,
                                           sslss_ctrl};

int sslss_write(BIO* bio, const char* data, int length) {
  return TlsCall::write(bio, data, length);
}

int sslss_read(BIO* bio, char* out, int length) { return TlsCall::read(bio, out, length); }

long sslss_ctrl(BIO* bio, int command, long number, void* pointer) {
  return TlsCall::control(bio, command, number, pointer);
}

// NOLINTBEGIN(bugprone-parent-virtual-call): this pipe is plain TCP and TLS by turns.

ZuNetStatus ZuSSLSS::openPipe(uint16_t port, const char16_t* host, const char* host8,
                              const char16_t* portSpec) {
  // An earlier connection goes first, so that it is never written to in the clear.
  dropSession();
  reset();
  // A pipe reopened after TLS would otherwise send its pre-login messages through the TLS class.
  state_ = LoginState::PlainTcp;
  if (initSSL(false) != ZuNetStatus::Ok) return ZuNetStatus::Error;
  return ZuTCPIP::openPipe(port, host, host8, portSpec);
}

ZuNetStatus ZuSSLSS::openSSL() {
  // Drops any half-read header or held-back records of an earlier handshake.
  packets_ = {};
  // Set before the handshake, whose records already need the packets. After a failure it stays,
  // which keeps writePipe() away from plain TCP.
  state_ = LoginState::HandshakeInPackets;
  const ZuNetStatus status = handshake(Methods_SSLSS, TLS1_2_VERSION);
  if (status == ZuNetStatus::Ok) state_ = LoginState::PlainTls;
  return status;
}

ZuNetStatus ZuSSLSS::writePipe(const uint8_t* buffer, uint32_t length, bool outOfBand) {
  return state_ == LoginState::PlainTcp ? ZuTCPIP::writePipe(buffer, length, outOfBand)
                                        : ZuSSLSock::writePipe(buffer, length, outOfBand);
}

ZuNetStatus ZuSSLSS::readPipe(uint8_t* buffer, uint32_t maximum, uint32_t* got, bool pollMode) {
  return state_ == LoginState::PlainTcp ? ZuTCPIP::readPipe(buffer, maximum, got, pollMode)
                                        : ZuSSLSock::readPipe(buffer, maximum, got, pollMode);
}

ZuNetStatus ZuSSLSS::sendRecords(std::span<const uint8_t> records) {
  if (state_ == LoginState::HandshakeInPackets) return packets_.write(*this, records);
  // The qualified call avoids the override above, which would hand the records to the TLS class
  // again.
  return ZuTCPIP::writePipe(records.data(), static_cast<uint32_t>(records.size()), false);
}

ZuNetStatus ZuSSLSS::receiveRecords(std::span<uint8_t> room, uint32_t* got) {
  if (state_ == LoginState::HandshakeInPackets) return packets_.read(*this, room, got);
  return ZuTCPIP::readPipe(room.data(), static_cast<uint32_t>(room.size()), got, false);
}

// NOLINTEND(bugprone-parent-virtual-call)

}  // namespace zu
