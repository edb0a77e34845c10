#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "net/socket.h"
#include "support/error_capture.h"
#include "support/loopback.h"
#include "support/sandbox.h"

namespace zu {

inline void PrintTo(ZuNetStatus status, std::ostream* out) {
  *out << "status " << toNumber(status);
}

namespace test {

// More than the socket buffers of both sides hold.
inline constexpr size_t kFlood = 16 << 20;

inline const uint8_t* bytesOf(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

// Bytes of which a piece that is lost, doubled or moved shows.
inline std::string pattern(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += std::to_string(i) + ',';
  text.resize(size);
  return text;
}

inline std::vector<int> loopbackFamilies() {
  return hasIpv6Loopback() ? std::vector{AF_INET, AF_INET6} : std::vector{AF_INET};
}

inline ZuNetStatus open(ZuSock& pipe, const Listener& server) {
  return pipe.openPipe(server.port(), nullptr, server.host(), nullptr);
}

inline ZuNetStatus write(ZuSock& pipe, std::string_view text, bool outOfBand = false) {
  return pipe.writePipe(bytesOf(text), text.size(), outOfBand);
}

// For a read that is expected to bring nothing.
inline ZuNetStatus tryRead(ZuSock& pipe, bool pollMode = false) {
  uint8_t byte = 0;
  uint32_t got = 0;
  return pipe.readPipe(&byte, 1, &got, pollMode);
}

// Gives fewer bytes only when a read fails.
inline std::string read(ZuSock& pipe, size_t count) {
  std::string text(count, '\0');
  auto* room = reinterpret_cast<uint8_t*>(text.data());
  size_t filled = 0;
  for (uint32_t got = 0; filled < count; filled += got) {
    if (pipe.readPipe(room + filled, count - filled, &got, false) != ZuNetStatus::Ok) break;
  }
  return text.substr(0, filled);
}

// Every test must leave no descriptor and no error behind, and dies of a SIGPIPE.
class PipeTest : public testing::Test {
 protected:
  PipeTest() { std::signal(SIGPIPE, SIG_DFL); }
  ~PipeTest() override {
    EXPECT_EQ(openDescriptorCount(), descriptors_);
    EXPECT_THAT(errors.take(), testing::IsEmpty());
  }

  // Takes the errors; the SQLSTATE is that of the last one.
  void expectErrors(const std::vector<Message>& messages, std::string_view sqlState) {
    EXPECT_EQ(errors.lastSqlState(), sqlState);
    EXPECT_EQ(errors.take(), messages);
  }

  ErrorCapture errors;

 private:
  size_t descriptors_ = openDescriptorCount();
};

}  // namespace test
}  // namespace zu
