#include "net/connection.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>

#include <cstring>

#include "net/pipe_fixture.h"
#include "net/tcp_pipe.h"

namespace zu {
namespace {

using namespace test;

class NetLibrary : public PipeTest {
 protected:
  ~NetLibrary() override { ConnectionClose(&connection, &error); }

  void expectFailure(uint32_t number, std::string_view text) {
    uint32_t recorded = 0;
    uint32_t errorClass = 0;
    char* recordedText = nullptr;
    EXPECT_EQ(ConnectionError(&connection, &recorded, &recordedText, &errorClass), 1);
    EXPECT_EQ(std::tuple(error, recorded, errorClass), std::tuple(number, number, 11u));
    EXPECT_EQ(recordedText, text);
  }

  ConnectionObject connection{};
  uint32_t error = 99;
  SocketAPITable table{getaddrinfo, freeaddrinfo, gai_strerror, if_nametoindex};
};

TEST_F(NetLibrary, ConversationFromOpenToClose) {
  const Listener server;
  ASSERT_EQ(ConnectionOpenV4(&connection, "localhost", server.port(), &error, 0), 1);
  EXPECT_EQ(std::memcmp(connection.peerAddress, "\0\0\0\0\x7F\0\0\1", 8), 0);
  PeerSocket client = server.accept();
  int32_t available = -1;
  EXPECT_EQ(ConnectionCheckForData(&connection, &available, &error), 0);
  EXPECT_EQ(available, 0);

  char answer[8] = {};
  client.send("pong");
  EXPECT_EQ(ConnectionTransact(&connection, answer, bytesOf("ping"), 4, 3, 0, 0, &error), 3);
  EXPECT_STREQ(answer, "pon");
  EXPECT_EQ(client.receive(4), "ping");
  EXPECT_EQ(ConnectionCheckForData(&connection, &available, &error), 1);
  EXPECT_EQ(available, 1);
  EXPECT_EQ(ConnectionRead(&connection, answer, sizeof answer, 0, 0, &error), 1);

  client.close();
  EXPECT_EQ(ConnectionRead(&connection, answer, sizeof answer, 0, 0, &error), 0);
  expectFailure(11, "ConnectionRead (recv()).");
  EXPECT_EQ(ConnectionWrite(&connection, nullptr, 0, &error), 0);
  EXPECT_EQ(error, 0u);
  while (ConnectionWriteOOB(&connection, bytesOf("!"), 1, &error) == 1) continue;
  expectFailure(EPIPE, "ConnectionWriteOOB (send()).");

  EXPECT_EQ(ConnectionClose(&connection, &error), 1);
  EXPECT_EQ(std::pair(connection.socket, connection.pollEntry.fd), std::pair(-1, -1));
  EXPECT_EQ(ConnectionClose(&connection, &error), 1);
}

TEST_F(NetLibrary, FailedOpensSayWhy) {
  const uint16_t port = freePort();
  EXPECT_EQ(ConnectionOpen(&connection, "127.0.0.1", port, &error, &table, -1), 0);
  expectFailure(11, "ConnectionOpen (()).");
  EXPECT_EQ(ConnectionOpen(&connection, "::1%", port, &error, &table, -1), 0);
  expectFailure(11, "ConnectionOpen (::1%()).");
  EXPECT_EQ(ConnectionOpenV4(&connection, "127.0.0.1", port, &error, -1), 0);
  expectFailure(ECONNREFUSED, "ConnectionOpen (connect()).");
  table.getaddrinfo = [](const char*, const char*, const addrinfo*, addrinfo**) {
    return EAI_NONAME;
  };
  EXPECT_EQ(ConnectionOpen(&connection, "nowhere", port, &error, &table, -1), 0);
  expectFailure(0, "ConnectionOpen (getaddrinfo()).");
}

TEST_F(NetLibrary, NextAddressIsTriedWhenOneRefuses) {
  table.getaddrinfo = [](const char*, const char*, const addrinfo* hints, addrinfo** list) {
    getaddrinfo("127.0.0.2", nullptr, hints, list);
    return getaddrinfo("127.0.0.1", nullptr, hints, &(*list)->ai_next);
  };
  const Listener server;
  ASSERT_EQ(ConnectionOpen(&connection, "twin", server.port(), &error, &table, 5000), 1);
  EXPECT_EQ(std::memcmp(connection.peerAddress + 4, "\x7F\0\0\1", 4), 0);
}

TEST_F(NetLibrary, ResolverThatRefusesScopesIsAskedOnlyOnce) {
  static std::vector<std::string> asked;
  asked.clear();
  table.getaddrinfo = [](const char* name, const char*, const addrinfo* hints, addrinfo** list) {
    asked.emplace_back(name);
    return std::strchr(name, '%') ? EAI_NONAME : getaddrinfo(name, nullptr, hints, list);
  };
  const Listener server(loopbackFamilies().back());
  const std::string host = server.host();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(
        ConnectionOpen(&connection, (host + "%lo").c_str(), server.port(), &error, &table, -1), 1);
    EXPECT_EQ(ConnectionClose(&connection, &error), 1);
  }
  EXPECT_THAT(asked, testing::ElementsAre(host + "%lo", host, host));
}

TEST_F(NetLibrary, ClosingAnObjectThatWasNeverOpenedSparesStandardInput) {
  const int before = fcntl(0, F_GETFD);
  EXPECT_EQ(ConnectionClose(&connection, &error), 1);
  EXPECT_EQ(fcntl(0, F_GETFD), before);
}

TEST_F(NetLibrary, FunctionsAreFoundByTheirPlainNames) {
  const auto size = reinterpret_cast<uint32_t (*)()>(dlsym(RTLD_DEFAULT, "ConnectionObjectSize"));
  ASSERT_TRUE(size);
  EXPECT_EQ(size(), 840u);
}

}  // namespace
}  // namespace zu
