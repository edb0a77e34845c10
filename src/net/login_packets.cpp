/*
 * Puts outgoing TLS records into packets with a header, and strips the headers from incoming ones.
 * Outgoing bytes gather behind a header whose length is filled in only when the packet is sent.
 * Incoming data alternates between readHeader(), which sets the payload still to come, and reads
 * that count it down to 0. This state lasts from call to call, so an object belongs to one
 * connection.
 */
#include "net/login_packets.h"

#include <algorithm>

#include "foundation/core/byte_order.h"

namespace zu {
namespace {

constexpr uint8_t kPreLogin = 0x12;
constexpr uint8_t kEndOfMessage = 0x01;
constexpr std::array<uint8_t, LoginPackets::kHeaderSize> kHeader = {kPreLogin, kEndOfMessage};
constexpr size_t kLengthOffset = 2;
// The 16-bit length counts the header too, which leaves 65535 - 8 = 65527 bytes for records.
constexpr size_t kLongestPacket = UINT16_MAX;
constexpr size_t kMostHeldBack = 8192;

// The first byte of a record.
enum class ContentType : uint8_t { Alert = 21, Handshake = 22, ApplicationData = 23, Ssl2 = 0x80 };

bool endsPacket(ContentType type) {
  return type == ContentType::Alert || type == ContentType::Handshake ||
         type == ContentType::ApplicationData || type == ContentType::Ssl2;
}

ZuNetStatus writePlain(ZuTCPIP& pipe, std::span<const uint8_t> bytes) {
  // The qualified call skips a TLS pipe's override, which would treat the packet as data to
  // encrypt.
  return pipe.ZuTCPIP::writePipe(bytes.data(), static_cast<uint32_t>(bytes.size()), false);
}

ZuNetStatus readPlain(ZuTCPIP& pipe, std::span<uint8_t> room, uint32_t* got) {
  return pipe.ZuTCPIP::readPipe(room.data(), static_cast<uint32_t>(room.size()), got, false);
}

}  // namespace

ZuNetStatus LoginPackets::write(ZuTCPIP& pipe, std::span<const uint8_t> records) {
  if (records.empty()) return ZuNetStatus::Ok;
  if (failed(beginPacket())) return ZuNetStatus::Error;
  // Only the first byte of the batch is looked at, so the batch is held back or sent as a whole.
  if (!endsPacket(ContentType{records[0]}) && pending_.size() + records.size() <= kMostHeldBack) {
    return succeeded(pending_.append(records)) ? ZuNetStatus::Ok : ZuNetStatus::Error;
  }
  while (!records.empty()) {
    if (failed(beginPacket())) return ZuNetStatus::Error;
    // With only a header pending, 70000 bytes go out as 65527 and then 4473.
    const size_t count = std::min(records.size(), kLongestPacket - pending_.size());
    const ZuNetStatus status = sendPacket(pipe, records.first(count));
    if (status != ZuNetStatus::Ok) return status;
    records = records.subspan(count);
  }
  return ZuNetStatus::Ok;
}

ZuNetStatus LoginPackets::flush(ZuTCPIP& pipe) {
  return pending_.size() > kHeaderSize ? sendPacket(pipe, {}) : ZuNetStatus::Ok;
}

ZuStatus LoginPackets::beginPacket() {
  return pending_.empty() ? pending_.append(kHeader) : ZuStatus::Success;
}

ZuNetStatus LoginPackets::sendPacket(ZuTCPIP& pipe, std::span<const uint8_t> rest) {
  // The length covers the rest as well, so two writes form one packet.
  storeBigEndian(&pending_[kLengthOffset], static_cast<uint16_t>(pending_.size() + rest.size()));
  const ZuNetStatus status = writePlain(pipe, pending_);
  pending_.clear();
  return status != ZuNetStatus::Ok || rest.empty() ? status : writePlain(pipe, rest);
}

ZuNetStatus LoginPackets::read(ZuTCPIP& pipe, std::span<uint8_t> room, uint32_t* got) {
  *got = 0;
  if (remaining_ == 0) return readHeader(pipe);
  // Stops at the end of the packet, so that the next header is left for readHeader().
  const ZuNetStatus status =
      readPlain(pipe, room.first(std::min<size_t>(room.size(), remaining_)), got);
  remaining_ -= *got;
  return status;
}

ZuNetStatus LoginPackets::readHeader(ZuTCPIP& pipe) {
  uint32_t count = 0;
  // If only 3 bytes of the header arrive, the next call asks for the other 5.
  const ZuNetStatus status = readPlain(pipe, std::span(header_).subspan(headerFilled_), &count);
  headerFilled_ += count;
  if (headerFilled_ < kHeaderSize) return status;

  const auto length = loadBigEndian<uint16_t>(&header_[kLengthOffset]);
  headerFilled_ = 0;
  if (length < kHeaderSize) return ZuNetStatus::Error;
  remaining_ = length - kHeaderSize;
  return ZuNetStatus::Ok;
}

}  // namespace zu
