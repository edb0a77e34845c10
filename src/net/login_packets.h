#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "net/tcp_pipe.h"

namespace zu {

// Wraps the TLS records of a handshake in the pre-login packets of the TDS protocol, and unwraps
// the server's. It reads and writes a pipe as plain TCP, whatever that pipe's class is.
class ZU_API LoginPackets {
 public:
  static constexpr size_t kHeaderSize = 8;

  // Records of a type that never ends a flight, such as ChangeCipherSpec, are held back to share
  // a packet with the next ones. What is too long for one packet goes out in several.
  ZuNetStatus write(ZuTCPIP& pipe, std::span<const uint8_t> records);

  // Sends what was held back.
  ZuNetStatus flush(ZuTCPIP& pipe);

  // Reads the pipe once, and so gives Ok and nothing when all that came was header. A packet that
  // claims to be shorter than its header gives Error, and posts nothing.
  ZuNetStatus read(ZuTCPIP& pipe, std::span<uint8_t> room, uint32_t* got);

 private:
  ZuStatus beginPacket();
  ZuNetStatus sendPacket(ZuTCPIP& pipe, std::span<const uint8_t> rest);
  ZuNetStatus readHeader(ZuTCPIP& pipe);

  Buffer<uint8_t> pending_;  // empty, or a header and the records held back
  std::array<uint8_t, kHeaderSize> header_{};
  uint32_t headerFilled_ = 0;
  uint32_t remaining_ = 0;  // of the incoming packet
};

}  // namespace zu
