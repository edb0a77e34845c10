/*
 * Sends, receives and waits on a socket, reporting errors as errno values in a Transfer. A wait
 * limit becomes a Deadline, whose remaining time is worked out anew for each poll().
 */
#include "net/socket_calls.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "foundation/core/retry.h"

namespace zu {
namespace {

constexpr int kForever = -1;

// Goes on from where the transfer stands, up to the end of the bytes.
void sendRest(int socket, std::span<const uint8_t> bytes, int flags, WaitLimit limit,
              Transfer& transfer) {
  // MSG_NOSIGNAL turns a broken connection into EPIPE. With a limit, send() must not block, or it
  // could outlast the limit.
  flags |= MSG_NOSIGNAL | (limit ? MSG_DONTWAIT : 0);
  while (transfer.count < bytes.size() && transfer.error == 0) {
    const auto rest = bytes.subspan(transfer.count);
    const ssize_t sent =
        retryInterrupted([&] { return send(socket, rest.data(), rest.size(), flags); });
    if (sent > 0) {
      transfer.count += sent;
    } else if (sent < 0 && errno == EAGAIN && limit) {
      // Each wait gets a new deadline, so the limit bounds one stall and not the whole transfer.
      const int ready = waitForEvents(socket, POLLOUT, Deadline(limit));
      if (ready <= 0) transfer.error = ready == 0 ? ETIMEDOUT : errno;
    } else {
      transfer.error = sent == 0 ? EAGAIN : errno;
    }
  }
}

}  // namespace

Deadline::Deadline(WaitLimit limit) {
  if (limit) end_ = Clock::now() + *limit;
}

int Deadline::pollTime() const {
  if (!end_) return kForever;
  // Rounds up, so that 0.4 ms becomes 1; as 0 it would end the wait early.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*end_ - Clock::now());
  return static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT_MAX));
}

int waitForEvents(std::span<pollfd> entries, const Deadline& deadline) {
  for (;;) {
    const int ready =
        retryInterrupted([&] { return poll(entries.data(), entries.size(), deadline.pollTime()); });
    // poll() may run out before the deadline when the time left was cut to INT_MAX.
    if (ready != 0 || deadline.pollTime() == 0) return ready;
  }
}

int waitForEvents(int socket, short events, const Deadline& deadline) {
  pollfd entry = {.fd = socket, .events = events};
  return waitForEvents({&entry, 1}, deadline);
}

Transfer sendAll(int socket, std::span<const uint8_t> bytes, bool outOfBand, WaitLimit limit) {
  Transfer transfer;
  // Each send() marks its own last byte as urgent, so a send that may fall short must mark none.
  if (outOfBand && !bytes.empty()) {
    // Of 5 bytes, 4 go unmarked here; the count is then 4, and the next call sends the fifth as
    // urgent.
    sendRest(socket, bytes.first(bytes.size() - 1), 0, limit, transfer);
  }
  sendRest(socket, bytes, outOfBand ? MSG_OOB : 0, limit, transfer);
  return transfer;
}

Transfer receiveSome(int socket, std::span<uint8_t> room) {
  const ssize_t got = retryInterrupted([&] { return recv(socket, room.data(), room.size(), 0); });
  return got < 0 ? Transfer{.error = errno} : Transfer{.count = static_cast<size_t>(got)};
}

std::optional<int> socketOption(int socket, int option) {
  int value = 0;
  socklen_t size = sizeof value;
  if (getsockopt(socket, SOL_SOCKET, option, &value, &size) != 0) return std::nullopt;
  return value;
}

}  // namespace zu
