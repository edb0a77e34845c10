#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/core/memory.h"
#include "foundation/text/string.h"
#include "net/connection.h"
#include "net/socket.h"
#include "net/wait_limit.h"

namespace zu {

// What closing does to data that the server has not taken yet. Other values act as Abort.
enum class LingerMode : uint32_t {
  Off = 0,           // the system goes on sending it
  Abort = 1,         // it is dropped, and the connection is reset
  ThreeSeconds = 2,  // the close waits for it
  SystemDefault = 3,
};

struct TcpOptions {
  uint32_t pollInterval = 1;  // milliseconds
  uint32_t readLimit = 0;     // the most that one read asks for; 0 means no limit

  // These take effect at the next open. A minimum of 0 leaves the buffer as the system makes it.
  uint32_t keepAlive = 0;
  LingerMode lingerMode = LingerMode::Abort;
  uint32_t sendBufferMinimum = 0;
  uint32_t receiveBufferMinimum = 0;
};

// Our end of the last connection that was opened.
struct Endpoint {
  char tag[4] = {};  // "PORT", without a terminator
  int32_t port = 0;  // -1 when the system did not tell
};

// The plain TCP pipe.
class ZU_API ZuTCPIP : public ZuSock {
 public:
  static constexpr uint16_t kNoFamily = 0xFFFF;

  ZuTCPIP() = default;

  // Takes over the other's connection, log and settings, and leaves it unconnected.
  explicit ZuTCPIP(ZuTCPIP* other);
  ~ZuTCPIP() override;

  TcpOptions& tcpOptions() { return options_; }

  ZuNetStatus openPipe(uint16_t port, const char16_t* host, const char* host8,
                       const char16_t* portSpec) override;
  ZuNetStatus closePipe() override;

  // A time-out after a part was sent cannot be made good: it ends the connection, with Error.
  ZuNetStatus writePipe(const uint8_t* buffer, uint32_t length, bool outOfBand) override;
  ZuNetStatus readPipe(uint8_t* buffer, uint32_t maximum, uint32_t* got, bool pollMode) override;
  void reset() override;

  // Waits for the poll interval. Ok means that there is something for a read to find.
  ZuNetStatus peekPipe();

  // The same for whichever of two pipes is ready first. Posts nothing.
  static void peekTwoPipes(ZuTCPIP* a, ZuNetStatus* statusA, ZuTCPIP* b, ZuNetStatus* statusB,
                           uint32_t seconds);

  // Looks the resolver up in the running process, once. Without it there is no table, and the pipes
  // connect over IPv4 only. Posts nothing.
  static ZuStatus initSocketAPI() { return successIf(socketAPITable() != nullptr); }
  static SocketAPITable* socketAPITable();

  // AF_INET or AF_INET6; 0 when connected without the resolver.
  uint16_t getSocketFamily() const;

  // Fails, with an empty text and without posting, unless the pipe is connected over IPv6.
  ZuStatus getLocalTextIPv6Address(char* out, uint32_t outMax) const;

  // Posts the error that belongs to a status, while error posting is on.
  void addNetLibError(ZuNetStatus status, int32_t systemError) const;

  const Endpoint& localEndpoint() const { return endpoint_; }
  bool pollTimedOut() const { return pollTimedOut_; }

  // Borrowed, and null when there is none. After a failed open it tells why.
  ConnectionObject* connection() const { return connection_.get(); }

 protected:
  int socket() const { return connection_ ? connection_->socket : kNoSocket; }
  std::string_view connectedHost() const { return host_.view(); }
  void setPollTimedOut(bool timedOut) { pollTimedOut_ = timedOut; }

  // How long a read or a write waits.
  WaitLimit waitLimit(bool pollMode = false) const;

  // Ok, NoData when nothing arrives within the limit, or a failure that has been posted.
  ZuNetStatus awaitData(WaitLimit limit);

  // Whether a read would find data that has left the socket already.
  virtual bool holdsData() const { return false; }

 private:
  ZuStatus keepHost(const char16_t* host, const char* host8);
  ZuStatus createConnection();
  ZuNetStatus connect(uint16_t port);
  void describeConnection();
  ZuNetStatus failWith(int systemError);
  ZuNetStatus loseConnection();

  RamPtr<ConnectionObject> connection_;
  TcpOptions options_;
  ZuString host_;
  Endpoint endpoint_;
  bool pollTimedOut_ = false;
};

}  // namespace zu
