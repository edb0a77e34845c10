#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "foundation/core/byte_order.h"
#include "net/connection.h"
#include "net/connection_call.h"
#include "net/socket_calls.h"

namespace zu {
namespace {

constexpr size_t kResolverWorkSize = 1024;

union Address {
  sockaddr_in6 ipv6;
  sockaddr_in ipv4;
  sockaddr any;

  socklen_t size() const { return any.sa_family == AF_INET6 ? sizeof ipv6 : sizeof ipv4; }

  // The interface counts for IPv6 only; 0 leaves the scope as it is.
  void set(uint16_t port, uint32_t interface) {
    if (any.sa_family == AF_INET) {
      ipv4.sin_port = htons(port);
    } else {
      ipv6.sin6_port = htons(port);
      if (interface != 0) ipv6.sin6_scope_id = interface;
    }
  }
};

// A socket on its way to being connected. It is closed unless a connection adopts it.
class NewSocket {
 public:
  NewSocket(int family, int protocol)
      : socket_(socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, protocol)),
        family_(family) {}
  NewSocket(const NewSocket&) = delete;
  ~NewSocket() {
    if (exists()) close(socket_);
  }

  bool exists() const { return socket_ != kNoSocket; }

  void setOptions(const ConnectionObject& connection) const {
    if (connection.lingerSet) setOption(SOL_SOCKET, SO_LINGER, connection.linger);
    setOption(IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(SOL_SOCKET, SO_KEEPALIVE, connection.keepAlive);
  }

  bool raiseBuffer(int option, uint32_t minimum) const {
    if (minimum == 0) return true;
    const std::optional<int> size = socketOption(socket_, option);
    if (size && std::cmp_less(*size, minimum)) setOption(SOL_SOCKET, option, minimum);
    return size.has_value();
  }

  bool bindWildcard(uint32_t interface) const {
    Address wildcard{};
    wildcard.any.sa_family = static_cast<sa_family_t>(family_);
    wildcard.set(0, interface);
    return bind(socket_, &wildcard.any, wildcard.size()) == 0;
  }

  // Gives an errno value, or 0 and then the socket blocks.
  int connectTo(const Address& address, const Deadline& deadline) const {
    if (connect(socket_, &address.any, address.size()) != 0) {
      if (errno != EINPROGRESS && errno != EINTR) return errno;
      const int ready = waitForEvents(socket_, POLLOUT, deadline);
      if (ready <= 0) return ready == 0 ? ETIMEDOUT : errno;
      const int error = socketOption(socket_, SO_ERROR).value_or(EBADF);
      if (error != 0) return error;
    }
    return fcntl(socket_, F_SETFL, 0) == 0 ? 0 : errno;
  }

  void giveTo(ConnectionObject& connection) {
    connection.socket = std::exchange(socket_, kNoSocket);
    connection.pollEntry = {.fd = connection.socket, .events = POLLIN};
  }

 private:
  template <typename Value>
  void setOption(int level, int option, const Value& value) const {
    setsockopt(socket_, level, option, &value, sizeof value);
  }

  int socket_;
  int family_;
};

// The addresses of a host, which may be written "address%interface".
class Resolution {
 public:
  explicit Resolution(SocketAPITable& table) : table_(table), list_(nullptr, table.freeaddrinfo) {}

  bool resolve(const char* host, const ConnectionCall& call) {
    const char* percent = std::strchr(host, '%');
    if (!percent) return lookUp(host) == 0 || call.fail("getaddrinfo", 0);
    if (percent == host || percent[1] == '\0') return call.fail(host, kGeneralNetError);
    if (!table_.scopeFirst) return lookUpApart(host, percent) || call.fail("getaddrinfo", 0);

    if (const int failure = lookUp(host); failure != 0) {
      if (table_.scopeProbed || !lookUpApart(host, percent)) {
        return call.fail(table_.gai_strerror(failure), 0);
      }
      table_.scopeFirst = false;
    }
    table_.scopeProbed = true;
    return true;
  }

  const addrinfo* first() const { return list_.get(); }

  // The index of an interface that the resolver was not told of; otherwise 0.
  uint32_t interface() const { return interface_; }

 private:
  int lookUp(const char* name) {
    const addrinfo hints = {
        .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM, .ai_protocol = IPPROTO_TCP};
    addrinfo* found = nullptr;
    const int failure = table_.getaddrinfo(name, nullptr, &hints, &found);
    if (failure == 0) list_.reset(found);
    return failure;
  }

  bool lookUpApart(const char* host, const char* percent) {
    char address[NI_MAXHOST];
    std::snprintf(address, sizeof address, "%.*s", static_cast<int>(percent - host), host);
    if (table_.if_nametoindex) interface_ = table_.if_nametoindex(percent + 1);
    return lookUp(address) == 0;
  }

  SocketAPITable& table_;
  std::unique_ptr<addrinfo, decltype(SocketAPITable::freeaddrinfo)> list_;
  uint32_t interface_ = 0;
};

enum class Attempt { Connected, Failed, TimedOut, Abandoned };

Attempt tryAddress(ConnectionObject& connection, const addrinfo& candidate, uint32_t interface,
                   const Deadline& deadline) {
  if (candidate.ai_family != AF_INET && candidate.ai_family != AF_INET6) return Attempt::Failed;
  NewSocket socket(candidate.ai_family, candidate.ai_protocol);
  if (!socket.exists()) return Attempt::Failed;
  socket.setOptions(connection);
  if (!socket.raiseBuffer(SO_RCVBUF, connection.receiveBufferMinimum) ||
      !socket.raiseBuffer(SO_SNDBUF, connection.sendBufferMinimum)) {
    return Attempt::Abandoned;
  }
  if (!socket.bindWildcard(interface)) return Attempt::Failed;

  Address address{};
  std::memcpy(&address, candidate.ai_addr, std::min<size_t>(candidate.ai_addrlen, sizeof address));
  address.set(connection.port, interface);
  if (const int error = socket.connectTo(address, deadline); error != 0) {
    return error == ETIMEDOUT && deadline.pollTime() == 0 ? Attempt::TimedOut : Attempt::Failed;
  }
  storeNative(connection.peerAddress, address);
  socket.giveTo(connection);
  return Attempt::Connected;
}

// Gives null, or the name of the call that failed.
const char* mapHostNameToAddressV4(const char* host, in_addr* address) {
  address->s_addr = inet_addr(host);
  if (address->s_addr != INADDR_NONE) return nullptr;
  hostent entry;
  hostent* found = nullptr;
  char work[kResolverWorkSize];
  int failure = 0;
  if (gethostbyname_r(host, &entry, work, sizeof work, &found, &failure) != 0 || !found) {
    return "gethostbyname_r";
  }
  if (!found->h_addr_list[0]) return "";
  *address = loadNative<in_addr>(found->h_addr_list[0]);
  return nullptr;
}

ConnectionCall beginOpen(ConnectionObject* connection, uint32_t* error) {
  connection->socket = connection->pollEntry.fd = kNoSocket;
  return {connection, "ConnectionOpen", error};
}

}  // namespace

int ConnectionOpen(ConnectionObject* connection, const char* host, uint16_t port, uint32_t* error,
                   SocketAPITable* table, int32_t timeout) {
  const ConnectionCall call = beginOpen(connection, error);
  Resolution addresses(*table);
  if (!addresses.resolve(host, call)) return 0;

  connection->port = port;
  const Deadline deadline(timeout < 0 ? std::nullopt : WaitLimit(timeout));
  for (const addrinfo* candidate = addresses.first(); candidate; candidate = candidate->ai_next) {
    const bool late = candidate != addresses.first() && deadline.passed();
    switch (late ? Attempt::TimedOut
                 : tryAddress(*connection, *candidate, addresses.interface(), deadline)) {
      case Attempt::Connected: return 1;
      case Attempt::Abandoned: return 0;
      case Attempt::TimedOut: return call.fail("connect", ETIMEDOUT);
      case Attempt::Failed: break;
    }
  }
  return call.fail("", kGeneralNetError);
}

int ConnectionOpenV4(ConnectionObject* connection, const char* host, uint16_t port, uint32_t* error,
                     int32_t) {
  const ConnectionCall call = beginOpen(connection, error);
  NewSocket socket(AF_INET, IPPROTO_TCP);
  if (!socket.exists()) return call.fail("socket", errno);
  socket.setOptions(*connection);
  if (!socket.bindWildcard(0)) return call.fail("bind", errno);

  Address address{};
  if (const char* failedCall = mapHostNameToAddressV4(host, &address.ipv4.sin_addr)) {
    return call.fail(failedCall, kGeneralNetError);
  }
  storeNative(connection->peerAddress, address);
  connection->port = port;
  address.any.sa_family = AF_INET;
  address.set(port, 0);
  const int failure = socket.connectTo(address, Deadline(std::nullopt));
  if (failure != 0) return call.fail("connect", failure);
  socket.giveTo(*connection);
  return 1;
}

}  // namespace zu
