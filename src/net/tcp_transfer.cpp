// Writing to, reading from and waiting for the TCP pipe.

#include <algorithm>
#include <cerrno>

#include "net/socket_calls.h"
#include "net/tcp_pipe.h"

namespace zu {
namespace {

// Sorts errno values for failWith() and writePipe(): ECONNRESET gives ConnectionLost, ETIMEDOUT
// gives TimedOut, and an unlisted one such as EINVAL gives Error.
ZuNetStatus statusOf(int systemError) {
  switch (systemError) {
    case EAGAIN:
    case EPIPE:
    case ECONNRESET: return ZuNetStatus::ConnectionLost;
    case ETIME:
    case ETIMEDOUT: return ZuNetStatus::TimedOut;
    default: return ZuNetStatus::Error;
  }
}

}  // namespace

ZuNetStatus ZuTCPIP::writePipe(const uint8_t* buffer, uint32_t length, bool outOfBand) {
  pollTimedOut_ = false;
  if (socket() == kNoSocket) return loseConnection();
  log(WireEvent::Sending, buffer, length);
  const Transfer sent = sendAll(socket(), {buffer, length}, outOfBand, waitLimit());
  if (sent.error == 0) return ZuNetStatus::Ok;
  // If nothing was sent, a time-out leaves the stream intact and the caller may try again. If 400
  // of 1000 bytes went out, a retry would start in the middle of the message, so the connection is
  // given up below.
  if (sent.count == 0 || statusOf(sent.error) != ZuNetStatus::TimedOut) return failWith(sent.error);
  ZuTCPIP::reset();
  return report(Message::NetworkTimedOut, SqlState::LinkFailure);
}

ZuNetStatus ZuTCPIP::readPipe(uint8_t* buffer, uint32_t maximum, uint32_t* got, bool pollMode) {
  pollTimedOut_ = false;
  *got = 0;
  if (socket() == kNoSocket) return loseConnection();
  // This must come before the receive, where a result of 0 bytes means that the server has closed.
  // A lost pipe is still noticed first.
  if (maximum == 0) return ZuNetStatus::Ok;
  if (options_.readLimit > 0) maximum = std::min(maximum, options_.readLimit);

  // Without a limit there is no wait beforehand, and the receive itself blocks. In poll mode there
  // is a limit even when the time-out is 0.
  if (const WaitLimit limit = waitLimit(pollMode)) {
    const ZuNetStatus status = awaitData(limit);
    if (status == ZuNetStatus::NoData && !pollMode) return ZuNetStatus::TimedOut;
    if (status != ZuNetStatus::Ok) return status;
  }
  const Transfer received = receiveSome(socket(), {buffer, maximum});
  if (received.count > 0) {
    *got = static_cast<uint32_t>(received.count);
    log(WireEvent::Received, buffer, *got, maximum);
    return ZuNetStatus::Ok;
  }
  // No bytes and no error is the server's orderly close, and is handled like a reset connection:
  // the socket is released, then the loss is posted. Other errors leave the socket to a later
  // reset() or close.
  if (received.error != 0 && received.error != ECONNRESET) return failWith(received.error);
  ZuTCPIP::reset();
  return loseConnection();
}

ZuNetStatus ZuTCPIP::peekPipe() {
  // Data that the pipe holds already would not wake a wait on the socket, so it is asked for
  // first. A pipe without a socket goes to awaitData(), which reports the loss.
  return socket() != kNoSocket && holdsData() ? ZuNetStatus::Ok : awaitData(waitLimit(true));
}

void ZuTCPIP::peekTwoPipes(ZuTCPIP* a, ZuNetStatus* statusA, ZuTCPIP* b, ZuNetStatus* statusB,
                           uint32_t seconds) {
  const auto isLost = [](ZuTCPIP* pipe, ZuNetStatus* status) {
    if (pipe->socket() != kNoSocket) return false;
    pipe->setConnected(false);
    *status = ZuNetStatus::ConnectionLost;
    return true;
  };
  *statusA = *statusB = ZuNetStatus::NoData;
  // The test stops at the first lost pipe: if a is lost, b is not examined and keeps NoData.
  if (isLost(a, statusA) || isLost(b, statusB)) return;

  pollfd entries[] = {a->connection_->pollEntry, b->connection_->pollEntry};
  // Held data cuts the wait to zero but does not skip it, so the other pipe's socket is still
  // looked at.
  const Deadline deadline(std::chrono::seconds(a->holdsData() || b->holdsData() ? 0 : seconds));
  if (waitForEvents(entries, deadline) < 0) {
    *statusA = *statusB = ZuNetStatus::Error;
    return;
  }
  // Any event counts, a hang-up or an error included; the read that follows finds out which it
  // was.
  if (entries[0].revents != 0 || a->holdsData()) *statusA = ZuNetStatus::Ok;
  if (entries[1].revents != 0 || b->holdsData()) *statusB = ZuNetStatus::Ok;
}

WaitLimit ZuTCPIP::waitLimit(bool pollMode) const {
  if (pollMode) return WaitLimit(options_.pollInterval);
  return timeout() == 0 ? std::nullopt : WaitLimit(timeout());
}

// The state of the connection comes as an event, never as a failure of the wait.
ZuNetStatus ZuTCPIP::awaitData(WaitLimit limit) {
  if (socket() == kNoSocket) return loseConnection();
  const int ready = waitForEvents({&connection_->pollEntry, 1}, Deadline(limit));
  // errno must be read before any other call can change it.
  if (ready < 0) return failWith(errno);
  return ready == 0 ? ZuNetStatus::NoData : ZuNetStatus::Ok;
}

// A time-out is returned without being posted, so the caller decides whether it is an error. The
// other outcomes are posted here.
ZuNetStatus ZuTCPIP::failWith(int systemError) {
  const ZuNetStatus status = statusOf(systemError);
  if (status == ZuNetStatus::ConnectionLost) return loseConnection();
  if (status == ZuNetStatus::Error) addNetLibError(status, systemError);
  return status;
}

// Clears only the connected flag. The connection object stays, so that a later reset() can close
// its socket.
ZuNetStatus ZuTCPIP::loseConnection() {
  setConnected(false);
  addNetLibError(ZuNetStatus::ConnectionLost, 0);
  return ZuNetStatus::ConnectionLost;
}

void ZuTCPIP::addNetLibError(ZuNetStatus status, int32_t systemError) const {
  if (!errorPosting()) return;
  constexpr SqlState kState = SqlState::LinkFailure;
  switch (status) {
    case ZuNetStatus::Error: addError(Message::NetworkError, kState) << systemError; break;
    case ZuNetStatus::TimedOut: addError(Message::NetworkTimedOut, kState); break;
    case ZuNetStatus::ConnectionLost: addError(Message::ConnectionLost, kState); break;
    case ZuNetStatus::NoPeer: addError(Message::NoPeer, kState) << ""; break;
    default: break;
  }
}

}  // namespace zu
