/*
 * Plays the server in tests of TCP clients. A Listener binds a free loopback port and listens as
 * it is built, and accept() hands each new descriptor to a PeerSocket, which owns it and closes
 * it. LoopbackServer does one accept on its own thread and passes the connection to a callback.
 * Listening and accepted sockets carry timeouts, and a timeout looks to send and receive like the
 * end of the connection.
 */
#include "support/loopback.h"

#include <netinet/in.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "foundation/core/retry.h"

namespace zu::test {
namespace {

constexpr timeval kPatience = {.tv_sec = 20};

// On a listening socket the receive timeout bounds accept as well. The descriptor is passed
// through so that the call fits in an initialiser.
int withPatience(int socket) {
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
  return socket;
}

// Gives the port, or 0.
template <typename Address>
uint16_t bindFreePort(int socket, Address address, in_port_t Address::*port) {
  auto* general = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  // The address comes in with port 0, so bind picks a free port, and getsockname then writes it
  // over the local copy.
  if (bind(socket, general, size) != 0 || getsockname(socket, general, &size) != 0) return 0;
  return ntohs(address.*port);
}

uint16_t bindLoopback(int socket, int family) {
  const sockaddr_in ipv4 = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const sockaddr_in6 ipv6 = {.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback};
  return family == AF_INET ? bindFreePort(socket, ipv4, &sockaddr_in::sin_port)
                           : bindFreePort(socket, ipv6, &sockaddr_in6::sin6_port);
}

// On this thread alone, so that a SIGPIPE in the code under test still ends the test.
void blockSigpipe() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

bool PeerSocket::send(std::string_view bytes) const {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL a peer that has gone would raise SIGPIPE instead of giving an error. A
    // partial send is normal, and the loop goes on with the rest.
    const ssize_t sent =
        retryInterrupted([&] { return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
    if (sent <= 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

std::string PeerSocket::receive(size_t count) const {
  std::string bytes(count, '\0');
  size_t filled = 0;
  while (filled < count) {
    const ssize_t got =
        retryInterrupted([&] { return recv(socket_, &bytes[filled], count - filled, 0); });
    // Zero is an orderly end and a negative result an error or a timeout; either way the caller
    // gets the bytes that came before.
    if (got <= 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

void PeerSocket::awaitEnd() const {
  // A short piece marks the end: 10000 bytes arrive as 4096, 4096 and 1808.
  constexpr size_t kPiece = 4096;
  while (receive(kPiece).size() == kPiece) continue;
}

void PeerSocket::close() {
  // The exchange makes a second close harmless, as when the destructor follows close() or reset().
  if (socket_ >= 0) ::close(std::exchange(socket_, -1));
}

void PeerSocket::reset() {
  // With a linger time of zero, close drops unsent data and sends a reset instead of the usual
  // ending.
  const linger abortive = {.l_onoff = 1, .l_linger = 0};
  setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
  close();
}

Listener::Listener(int family, int backlog)
    : socket_(withPatience(socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0))),
      family_(family),
      port_(bindLoopback(socket_.get(), family)) {
  if (port_ == 0 || listen(socket_.get(), backlog) != 0) {
    throw std::system_error(errno, std::generic_category(), "listening on loopback");
  }
}

PeerSocket Listener::accept() const {
  return PeerSocket(withPatience(
      retryInterrupted([&] { return accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC); })));
}

LoopbackServer::LoopbackServer(std::function<void(PeerSocket&)> serve, int family)
    : Listener(family), thread_([this, serve = std::move(serve)] {
        blockSigpipe();
        PeerSocket client = accept();
        // Set before serve runs, so that the destructor sends no second client while the callback
        // is still busy.
        accepted_ = true;
        serve(client);
      }) {}

// Connecting to its own address releases a thread that still waits in accept. Only then is thread_
// destroyed, which joins it, and the listening socket of the base class closes last.
LoopbackServer::~LoopbackServer() {
  if (accepted_) return;
  sockaddr_storage storage{};
  auto* address = reinterpret_cast<sockaddr*>(&storage);
  socklen_t size = sizeof storage;
  getsockname(socket_.get(), address, &size);
  const PeerSocket caller(socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
  connect(caller.get(), address, size);
}

bool hasIpv6Loopback() {
  const PeerSocket probe(socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return bindLoopback(probe.get(), AF_INET6) != 0;
}

}  // namespace zu::test
