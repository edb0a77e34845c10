#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/status.h"
#include "foundation/os/file.h"
#include "tracer/writers/tracing.h"

namespace zu {

// Any value but Off turns the log on.
enum class LogMode : uint16_t { Off = 0, On = 1, EventsOnly = 2 };

enum class DumpFlag : uint32_t { None = 0, SkipReceived = 2, SkipSent = 4 };

template <>
inline constexpr bool kIsFlagSet<LogMode> = true;
template <>
inline constexpr bool kIsFlagSet<DumpFlag> = true;

// Each is a line with one or two numbers, named here in their order.
enum class WireEvent : int32_t {
  Sending = 0,                  // length
  Received = 1,                 // length, length requested
  ReceiveBufferChanged = 2,     // from, to
  ReceiveBufferNotChanged = 3,  // from, to
  ReceiveBufferIs = 4,          // size
  SendBufferChanged = 5,        // from, to
  SendBufferNotChanged = 6,     // from, to
  SendBufferIs = 7,             // size
  ReceiveBufferDesired = 8,     // desired size, size
  SendBufferDesired = 9,        // desired size, size
};

// Letters, digits and common punctuation; '.' for every other byte.
ZU_API char ZuEbcdicToAscii(uint8_t byte);

// The record of what a pipe sends and receives. It goes to a trace writer, which is borrowed, or
// else to a new file in the working directory: the first free one of 0.out, 1.out and so on. The
// dumps show passwords too, so only its owner can read that file.
class ZU_API WireLog {
 public:
  LogMode mode() const { return mode_; }

  // Also opens or closes the file, as the mode and the trace writer call for.
  ZuStatus setMode(LogMode mode);
  void setWriter(ZuTracing* writer) { writer_ = writer; }
  void setDumpFlags(DumpFlag flags) { dumpFlags_ = flags; }

  ZuStatus write(std::string_view text);

  // The event's line; for Sending and Received also a dump of `length` bytes of the data.
  ZuStatus record(WireEvent event, const uint8_t* data, uint32_t length, uint32_t extra);

 private:
  ZuStatus createFile();
  bool dumps(WireEvent event) const;
  ZuStatus dump(std::span<const uint8_t> data);
  ZuStatus dumpLine(std::span<const uint8_t> bytes);

  FileDescriptor file_;
  ZuTracing* writer_ = nullptr;
  LogMode mode_ = LogMode::Off;
  DumpFlag dumpFlags_ = DumpFlag::None;
};

}  // namespace zu
