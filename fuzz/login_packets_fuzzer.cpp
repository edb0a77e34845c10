// The input is all that a server sends before it hangs up. Its packets must be unwrapped exactly,
// and can never complete a handshake.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/errors/error_keeper.h"
#include "net/login_packet_pipe.h"
#include "support.h"
#include "support/loopback.h"

namespace zu::fuzz {
namespace {

// The socket's buffers hold this much, so that one thread can play both sides.
constexpr size_t kLongestInput = 16384;

std::string payloadsOf(std::string_view wire) {
  std::string payloads;
  while (wire.size() >= 8) {
    const size_t length = static_cast<uint8_t>(wire[2]) << 8 | static_cast<uint8_t>(wire[3]);
    if (length < 8) break;
    payloads += wire.substr(8, length - 8);
    wire.remove_prefix(std::min(length, wire.size()));
  }
  return payloads;
}

template <typename Client>
void receive(ZuSock& pipe, std::string_view wire, Client client) {
  static const test::Listener listener;
  require(pipe.openPipe(listener.port(), nullptr, listener.host(), nullptr) == ZuNetStatus::Ok);
  const test::PeerSocket server = listener.accept();
  require(server.send(wire));
  shutdown(server.get(), SHUT_WR);
  client();
  require(pipe.closePipe() == ZuNetStatus::Ok);
}

void unwrap(std::string_view wire) {
  ZuTCPIP pipe;
  pipe.tcpOptions().readLimit = wire.size() % 8;
  receive(pipe, wire, [&] {
    LoginPackets packets;
    std::string payloads;
    uint8_t room[100];
    uint32_t got = 0;
    while (packets.read(pipe, room, &got) == ZuNetStatus::Ok) payloads.append(room, room + got);
    require(payloads == payloadsOf(wire));
  });
}

void shakeHands(std::string_view wire) {
  const ScopedErrorList errors;
  ZuSSLSS pipe;
  pipe.tlsOptions().validation = Validation::None;
  receive(pipe, wire, [&] { require(pipe.openSSL() == ZuNetStatus::Error); });
  require(ZuErrorKeeper::getLastErrorNumber() == Message::HandshakeFailed);
}

}  // namespace
}  // namespace zu::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view wire(reinterpret_cast<const char*>(data),
                              std::min(size, zu::fuzz::kLongestInput));
  zu::fuzz::unwrap(wire);
  zu::fuzz::shakeHands(wire);
  return 0;
}
