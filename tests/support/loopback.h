#pragma once

// The server's side of connections on loopback. No wait lasts longer than a few seconds, so that a
// test that goes wrong fails rather than hangs.

#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace zu::test {

// One end of a connection, which is closed when the object goes.
class PeerSocket {
 public:
  explicit PeerSocket(int socket) : socket_(socket) {}
  PeerSocket(const PeerSocket&) = delete;
  ~PeerSocket() { close(); }

  int get() const { return socket_; }

  bool send(std::string_view bytes) const;

  // Gives fewer bytes only when the connection ends.
  std::string receive(size_t count) const;

  // Drops what arrives until the other side ends the connection.
  void awaitEnd() const;

  void close();

  // Closes with a TCP reset.
  void reset();

 private:
  int socket_;
};

// Listens on a free port. A client can connect before accept() is called.
class Listener {
 public:
  explicit Listener(int family = AF_INET, int backlog = SOMAXCONN);

  const char* host() const { return family_ == AF_INET ? "127.0.0.1" : "::1"; }
  uint16_t port() const { return port_; }

  PeerSocket accept() const;

 protected:
  PeerSocket socket_;

 private:
  int family_;
  uint16_t port_ = 0;
};

// Serves one connection on a thread of its own, and waits for that to end when it goes. When no
// client has come by then, the server is given one that leaves at once.
class LoopbackServer : public Listener {
 public:
  explicit LoopbackServer(std::function<void(PeerSocket&)> serve, int family = AF_INET);
  ~LoopbackServer();

 private:
  std::atomic<bool> accepted_ = false;
  std::jthread thread_;
};

// A port of 127.0.0.1 on which nothing listens.
inline uint16_t freePort() { return Listener().port(); }

bool hasIpv6Loopback();

}  // namespace zu::test
