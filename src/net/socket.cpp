/*
 * Supplies what all pipes share: plain bodies for the pure virtual operations, the handover of
 * settings between pipes, and access to the wire log.
 */
#include "net/socket.h"

#include <utility>

namespace zu {

// The other pipe is left unconnected, so that only one of the two counts as holding the
// connection.
ZuSock::ZuSock(ZuSock* other)
    : log_(std::move(other->log_)),
      timeout_(other->timeout_),
      type_(other->type_),
      errorPosting_(other->errorPosting_),
      connected_(std::exchange(other->connected_, false)) {
  // The flags came along with the moved log.
  log_.setDumpFlags(DumpFlag::None);
}

ZuNetStatus ZuSock::openPipe(uint16_t, const char16_t*, const char*, const char16_t*) {
  return ZuNetStatus::Ok;
}

ZuNetStatus ZuSock::closePipe() { return ZuNetStatus::Ok; }

ZuNetStatus ZuSock::writePipe(const uint8_t*, uint32_t, bool) { return ZuNetStatus::Ok; }

ZuNetStatus ZuSock::readPipe(uint8_t*, uint32_t, uint32_t*, bool) { return ZuNetStatus::Ok; }

ZuStatus ZuSock::logDataStream(const uint8_t* data, uint32_t length, WireEvent kind,
                               uint32_t extra) {
  return log_.record(kind, data, length, extra);
}

ZuStatus ZuSock::write(const void* text, uint32_t length) {
  return log_.write({static_cast<const char*>(text), length});
}

}  // namespace zu
