#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/object.h"
#include "foundation/core/posting.h"
#include "foundation/core/status.h"
#include "net/wire_log.h"

namespace zu {

// clang-format off
enum class [[nodiscard]] ZuNetStatus : int32_t {
  Ok = 0,
  Error = -1,
  TimedOut = -2,         // nothing was transferred, and the call may be repeated
  NoData = -3,           // nothing arrived within the poll interval
  ConnectionLost = -13,  // or never made
  NoPeer = -233,         // only for ZuTCPIP::addNetLibError
};
// clang-format on

enum class ZuProtocolType : int32_t { Tcp = 0, Tls = 2, TlsInLoginPackets = 3 };

// A pipe: one connection from a driver to its server, used by one thread at a time. No operation
// raises a signal.
class ZU_API ZuSock : public ZuObject {
 public:
  // A new pipe, which the caller owns; null for an unknown type or without memory.
  [[nodiscard]] static ZuSock* createSocket(ZuProtocolType type);

  ZuSock() = default;
  ZuSock(const ZuSock&) = delete;
  ZuSock& operator=(const ZuSock&) = delete;

  // Connects to the 8-bit host, or to the UTF-16 one when that is null or blank. The number before
  // the '@' of a port spec such as "1433@host" replaces the port.
  virtual ZuNetStatus openPipe(uint16_t port, const char16_t* host, const char* host8,
                               const char16_t* portSpec) = 0;
  virtual ZuNetStatus closePipe() = 0;

  // Ok means that every byte was sent.
  virtual ZuNetStatus writePipe(const uint8_t* buffer, uint32_t length, bool outOfBand) = 0;

  // Gives what has arrived, up to `maximum` bytes. It waits for the time-out and then gives
  // TimedOut; in poll mode it waits for the poll interval and then gives NoData.
  virtual ZuNetStatus readPipe(uint8_t* buffer, uint32_t maximum, uint32_t* got, bool pollMode) = 0;

  // Drops the connection without a word to the server or to the caller.
  virtual void reset() = 0;

  ZuProtocolType protocolType() const { return type_; }
  bool isConnected() const { return connected_; }

  // Bounds the connect, and each wait to read or write, in milliseconds. 0 means no limit.
  uint32_t timeout() const { return timeout_; }
  void setTimeout(uint32_t milliseconds) { timeout_ = milliseconds; }

  // While this is off, a failure of the network shows only in the status.
  bool errorPosting() const { return errorPosting_; }
  void setErrorPosting(bool on) { errorPosting_ = on; }

  // The wire log. A trace writer must outlive the pipe, and is set before the mode.
  void setTraceWriter(ZuTracing* writer) { log_.setWriter(writer); }
  void setDumpFlags(DumpFlag flags) { log_.setDumpFlags(flags); }
  ZuStatus setLogging(LogMode mode) { return log_.setMode(mode); }
  LogMode isLogging() const { return log_.mode(); }
  ZuStatus logDataStream(const uint8_t* data, uint32_t length, WireEvent kind, uint32_t extra);
  ZuStatus write(const void* text, uint32_t length);

 protected:
  // Takes over the other's log and settings, except for the dump flags.
  explicit ZuSock(ZuSock* other);

  void setProtocolType(ZuProtocolType type) { type_ = type; }
  void setConnected(bool connected) { connected_ = connected; }

  // Logs while the log is on. A log that cannot be written does not fail the transfer.
  void log(WireEvent event, const uint8_t* data, uint32_t length, uint32_t extra = 0) {
    if (isLogging() != LogMode::Off) static_cast<void>(log_.record(event, data, length, extra));
  }

  // Posts while error posting is on, and gives Error.
  template <typename... Parameters>
  ZuNetStatus report(Message message, SqlState state, const Parameters&... parameters) const {
    if (errorPosting_) static_cast<void>(fail(message, state, parameters...));
    return ZuNetStatus::Error;
  }

 private:
  WireLog log_;
  uint32_t timeout_ = 0;
  ZuProtocolType type_ = ZuProtocolType::Tcp;
  bool errorPosting_ = true;
  bool connected_ = false;
};

}  // namespace zu
