// Opening and closing the TCP pipe. Its transfers are in tcp_transfer.cpp.

#include "net/tcp_pipe.h"

#include <dlfcn.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "foundation/core/byte_order.h"
#include "foundation/text/numbers.h"
#include "net/socket_calls.h"

namespace zu {
namespace {

constexpr int32_t kNoTimeout = -1;
constexpr int kLingerSeconds = 3;

// Null, empty and all-blank texts all come out as an empty view, so callers need one test for a
// missing host. Trailing blanks stay.
template <typename Unit>
std::basic_string_view<Unit> withoutLeadingBlanks(const Unit* text) {
  if (!text) return {};
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

// A number that does not convert leaves the port as it was, and its error on the list.
uint16_t portOf(const char16_t* portSpec, uint16_t port) {
  // The part before the first '@' is the port: "5000@x" gives 5000 whatever was passed in, while a
  // text without '@' keeps the passed port.
  const size_t at = std::u16string_view(portSpec).find(u'@');
  if (at != std::u16string_view::npos) static_cast<void>(convert(portSpec, at, &port));
  return port;
}

// Off gives {0, 0}, ThreeSeconds {1, 3} and Abort {1, 0}, where the zero time makes close() reset
// the connection. SystemDefault also comes out as {1, 0}, but createConnection() then leaves
// lingerSet false.
linger lingerOf(LingerMode mode) {
  return {.l_onoff = mode != LingerMode::Off,
          .l_linger = mode == LingerMode::ThreeSeconds ? kLingerSeconds : 0};
}

// One address type serves both families, since the assertion holds the port at the same offset in
// each. The port arrives in network order, so the bytes 0x05 0x99 become 1433. The wide return
// type keeps -1 apart from real ports.
int32_t localPortOf(int socket) {
  static_assert(offsetof(sockaddr_in, sin_port) == offsetof(sockaddr_in6, sin6_port));
  sockaddr_in6 address{};
  socklen_t size = sizeof address;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return -1;
  return ntohs(address.sin6_port);
}

bool findResolver(SocketAPITable& table) {
  const Owned<void, dlclose> process(dlopen(nullptr, RTLD_LAZY));
  const auto find = [&]<typename Pointer>(const char* name, Pointer& function) {
    function = process ? reinterpret_cast<Pointer>(dlsym(process.get(), name)) : nullptr;
    // Reading dlerror() discards the message of the failed lookup, so that it does not linger for
    // other users of dlerror() on this thread.
    if (!function) dlerror();
    return function != nullptr;
  };
  // The result is ignored on purpose: this entry may be null in a table that is still handed out,
  // so test it before calling it. The functions below are all required.
  find("if_nametoindex", table.if_nametoindex);
  return find("getaddrinfo", table.getaddrinfo) && find("freeaddrinfo", table.freeaddrinfo) &&
         find("gai_strerror", table.gai_strerror) && find("getsockname", table.getsockname) &&
         find("getnameinfo", table.getnameinfo);
}

}  // namespace

ZuTCPIP::ZuTCPIP(ZuTCPIP* other)
    : ZuSock(other),
      connection_(std::move(other->connection_)),
      options_(other->options_),
      host_(std::move(other->host_)),
      endpoint_(other->endpoint_) {
  setProtocolType(ZuProtocolType::Tcp);
}

ZuTCPIP::~ZuTCPIP() { ZuTCPIP::reset(); }

SocketAPITable* ZuTCPIP::socketAPITable() {
  static constinit SocketAPITable table;
  // The static initializer runs the search once, even with several threads arriving together, and
  // remembers a failure as well as a success.
  static const bool found = findResolver(table);
  return found ? &table : nullptr;
}

ZuNetStatus ZuTCPIP::openPipe(uint16_t port, const char16_t* host, const char* host8,
                              const char16_t* portSpec) {
  const bool hasHost = !withoutLeadingBlanks(host8).empty() || !withoutLeadingBlanks(host).empty();
  if (!hasHost || (port == 0 && !portSpec)) {
    return report(Message::NoHostOrPort, SqlState::UnableToConnect);
  }
  // Resetting comes after the argument check, so a call refused there leaves the present
  // connection alone. From here on the old connection is gone, even if the new one fails.
  ZuTCPIP::reset();
  if (failed(keepHost(host, host8)) || failed(createConnection())) return ZuNetStatus::Error;
  return connect(portSpec ? portOf(portSpec, port) : port);
}

ZuStatus ZuTCPIP::keepHost(const char16_t* host, const char* host8) {
  // The narrow name wins when both are given. The wide one is used only when the narrow one is
  // null or blank, and must convert to the locale's code page.
  if (const auto name = withoutLeadingBlanks(host8); !name.empty()) return host_.initialize(name);
  ZuStringW wide;
  ZU_TRY(wide.initialize(withoutLeadingBlanks(host)));
  const char* narrow = wide.asCStr(zuCPType::Locale);
  return wide.hasCStr() ? host_.initialize(narrow) : ZuStatus::Failure;
}

ZuStatus ZuTCPIP::createConnection() {
  void* memory = ramAllocC(ConnectionObjectSize());
  if (!memory) return ZuStatus::Failure;
  connection_.reset(new (memory) ConnectionObject{
      .socket = kNoSocket,
      .lingerSet = options_.lingerMode != LingerMode::SystemDefault,
      .linger = lingerOf(options_.lingerMode),
      .sendBufferMinimum = options_.sendBufferMinimum,
      .receiveBufferMinimum = options_.receiveBufferMinimum,
      .keepAlive = options_.keepAlive,
  });
  return ZuStatus::Success;
}

ZuNetStatus ZuTCPIP::connect(uint16_t port) {
  // A time-out of 0 means no limit and becomes -1. Large values are capped, because 3000000000
  // would turn negative in the cast; it becomes 2147483647 instead.
  const int32_t limit =
      timeout() == 0 ? kNoTimeout : static_cast<int32_t>(std::min<uint32_t>(timeout(), INT32_MAX));
  const char* host = host_.terminated();
  SocketAPITable* table = socketAPITable();
  uint32_t error = 0;
  if (table ? ConnectionOpen(connection(), host, port, &error, table, limit)
            : ConnectionOpenV4(connection(), host, port, &error, limit)) {
    describeConnection();
    setConnected(true);
    return ZuNetStatus::Ok;
  }
  // The connection object is kept after a failure, so that connection() can still be asked about
  // it. A time-out is posted too, but returns its own status in place of the one from report().
  if (error != ETIMEDOUT) return report(Message::ConnectFailed, SqlState::UnableToConnect);
  static_cast<void>(report(Message::ConnectTimedOut, SqlState::TimeoutExpired));
  return ZuNetStatus::TimedOut;
}

void ZuTCPIP::describeConnection() {
  endpoint_ = {.tag = {'P', 'O', 'R', 'T'}, .port = localPortOf(socket())};
  if (isLogging() == LogMode::Off) return;
  if (const auto size = socketOption(socket(), SO_RCVBUF)) {
    log(WireEvent::ReceiveBufferDesired, nullptr, options_.receiveBufferMinimum, *size);
  }
  if (const auto size = socketOption(socket(), SO_SNDBUF)) {
    log(WireEvent::SendBufferDesired, nullptr, options_.sendBufferMinimum, *size);
  }
}

ZuNetStatus ZuTCPIP::closePipe() {
  uint32_t error = 0;
  // Only a connected pipe has its close error reported; for a lost one reset() ignores it. After a
  // successful close here, reset() calls ConnectionClose() again on the same object, which must
  // therefore accept a closed connection.
  if (isConnected() && !ConnectionClose(connection(), &error)) {
    return report(Message::NetworkError, SqlState::LinkFailure, error);
  }
  ZuTCPIP::reset();
  return ZuNetStatus::Ok;
}

// A connection that was lost still has its socket, and so is closed too.
void ZuTCPIP::reset() {
  uint32_t ignored = 0;
  if (connection_) ConnectionClose(connection(), &ignored);
  connection_.reset();
  pollTimedOut_ = false;
  setConnected(false);
}

uint16_t ZuTCPIP::getSocketFamily() const {
  return isConnected() ? loadNative<sockaddr>(connection_->peerAddress).sa_family : kNoFamily;
}

ZuStatus ZuTCPIP::getLocalTextIPv6Address(char* out, uint32_t outMax) const {
  // Without room for even the terminator nothing may be written, so this test has to precede the
  // final store into the buffer.
  if (outMax == 0) return ZuStatus::Failure;
  const SocketAPITable* table = socketAPITable();
  sockaddr_storage storage{};
  auto* address = reinterpret_cast<sockaddr*>(&storage);
  socklen_t size = sizeof storage;
  // The order matters: getsockname() fills in the address and its size, which getnameinfo() then
  // uses. NI_NUMERICHOST asks for the address digits, so no name lookup takes place.
  if (table && getSocketFamily() == AF_INET6 && table->getsockname(socket(), address, &size) == 0 &&
      table->getnameinfo(address, size, out, outMax, nullptr, 0, NI_NUMERICHOST) == 0) {
    return ZuStatus::Success;
  }
  *out = '\0';
  return ZuStatus::Failure;
}

}  // namespace zu
