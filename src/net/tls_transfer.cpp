// Writing to and reading from the TLS pipe.

#include <algorithm>
#include <cerrno>

#include "net/tls_call.h"
#include "net/tls_pipe.h"

namespace zu {
namespace {

// The most that OpenSSL is given, or asked for, at a time.
constexpr size_t kPieceSize = 16300;

int pieceOf(size_t size) { return static_cast<int>(std::min(size, kPieceSize)); }

}  // namespace

ZuNetStatus ZuSSLSock::writePipe(const uint8_t* buffer, uint32_t length, bool) {
  if (!isConnected()) return ZuNetStatus::ConnectionLost;
  log(WireEvent::Sending, buffer, length);
  return writeSSL(buffer, length);
}

ZuNetStatus ZuSSLSock::writeSSL(const uint8_t* buffer, uint32_t length) {
  if (!isConnected() || !session_) return ZuNetStatus::ConnectionLost;
  const TlsCall call(*this, waitLimit());
  for (std::span rest(buffer, length); !rest.empty();) {
    const int written = ssl_.ssl_write(session(), rest.data(), pieceOf(rest.size()));
    if (written <= 0) {
      // The server may wake up, and must not take what follows for the rest of this write.
      if (call.transportStatus() == ZuNetStatus::TimedOut) ZuTCPIP::reset();
      return failTransfer();
    }
    rest = rest.subspan(written);
  }
  return ZuNetStatus::Ok;
}

ZuNetStatus ZuSSLSock::readPipe(uint8_t* buffer, uint32_t maximum, uint32_t* got, bool pollMode) {
  const ZuNetStatus status = read({buffer, maximum}, got, waitLimit(pollMode));
  if (pollMode) setPollTimedOut(status == ZuNetStatus::NoData);
  if (status == ZuNetStatus::Ok) log(WireEvent::Received, buffer, *got);
  return status == ZuNetStatus::NoData && !pollMode ? ZuNetStatus::TimedOut : status;
}

ZuNetStatus ZuSSLSock::readSSL(uint8_t* buffer, uint32_t maximum, uint32_t* got) {
  return read({buffer, maximum}, got, waitLimit());
}

ZuNetStatus ZuSSLSock::read(std::span<uint8_t> room, uint32_t* got, WaitLimit limit) {
  *got = 0;
  if (!isConnected() || !session_) return ZuNetStatus::ConnectionLost;
  if (room.empty()) return ZuNetStatus::Ok;
  const TlsCall call(*this, limit);
  const int count = ssl_.ssl_read(session(), room.data(), pieceOf(room.size()));
  if (count <= 0) {
    return call.transportStatus() == ZuNetStatus::NoData ? ZuNetStatus::NoData : failTransfer();
  }
  *got = count;
  return ZuNetStatus::Ok;
}

ZuNetStatus ZuSSLSock::failTransfer() {
  if (systemError_ != 0) addNetLibError(ZuNetStatus::Error, systemError_);
  return report(Message::TlsTransferFailed, SqlState::LinkFailure);
}

int ZuSSLSock::handle_read_timeout() {
  const ZuNetStatus status = peekPipe();
  return status == ZuNetStatus::Ok ? 1 : toNumber(status);
}

bool ZuSSLSock::holdsData() const { return session_ && ssl_.ssl_pending(session()) > 0; }

ZuNetStatus ZuSSLSock::sendRecords(std::span<const uint8_t> records) {
  systemError_ = sendAll(socket(), records, false, waitLimit()).error;
  if (systemError_ == 0) return ZuNetStatus::Ok;
  return systemError_ == ETIMEDOUT ? ZuNetStatus::TimedOut : ZuNetStatus::ConnectionLost;
}

ZuNetStatus ZuSSLSock::receiveRecords(std::span<uint8_t> room, uint32_t* got) {
  const Transfer received = receiveSome(socket(), room);
  systemError_ = received.error;
  *got = static_cast<uint32_t>(received.count);
  return *got > 0 ? ZuNetStatus::Ok : ZuNetStatus::ConnectionLost;
}

}  // namespace zu
