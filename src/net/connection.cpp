#include "net/connection.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "net/connection_call.h"
#include "net/socket_calls.h"

namespace zu {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kVersion = 0x07000207;
constexpr auto kReadLimit = 10s;
constexpr short kDataEvents = POLLIN | POLLPRI | POLLRDNORM | POLLRDBAND;
constexpr int kEmptyServerListSize = 2;

uint16_t writeAll(const ConnectionCall& call, std::span<const uint8_t> bytes, bool outOfBand) {
  const Transfer sent = sendAll(call.connection().socket, bytes, outOfBand, std::nullopt);
  return sent.error == 0 ? static_cast<uint16_t>(sent.count) : call.fail("send", sent.error);
}

// The 0 in an object that was never opened is the program's standard input.
bool hasSocket(const ConnectionObject& connection) {
  return connection.socket > 0 || (connection.socket == 0 && connection.pollEntry.events != 0);
}

}  // namespace

uint32_t ConnectionObjectSize() { return ConnectionObject::kSize; }

uint32_t ConnectionVer() { return kVersion; }

uint16_t ConnectionRead(ConnectionObject* connection, void* buffer, uint16_t count, uint16_t,
                        uint16_t, uint32_t* error) {
  const ConnectionCall call(connection, "ConnectionRead", error);
  const int ready = waitForEvents({&connection->pollEntry, 1}, Deadline(kReadLimit));
  if (ready <= 0) return call.fail("recv", ready == 0 ? ETIMEDOUT : errno);
  const Transfer got = receiveSome(connection->socket, {static_cast<uint8_t*>(buffer), count});
  if (got.count == 0) return call.fail("recv", got.error == 0 ? kGeneralNetError : got.error);
  return static_cast<uint16_t>(got.count);
}

uint16_t ConnectionWrite(ConnectionObject* connection, const uint8_t* buffer, uint16_t count,
                         uint32_t* error) {
  return writeAll({connection, "ConnectionWrite", error}, {buffer, count}, false);
}

uint16_t ConnectionWriteOOB(ConnectionObject* connection, const uint8_t* buffer, uint16_t count,
                            uint32_t* error) {
  return writeAll({connection, "ConnectionWriteOOB", error}, {buffer, count}, true);
}

uint16_t ConnectionTransact(ConnectionObject* connection, void* readBuffer,
                            const uint8_t* writeBuffer, uint16_t writeCount, uint16_t readCount,
                            uint16_t, uint16_t, uint32_t* error) {
  if (ConnectionWrite(connection, writeBuffer, writeCount, error) != writeCount) return 0;
  return ConnectionRead(connection, readBuffer, readCount, 0, 0, error);
}

int ConnectionCheckForData(ConnectionObject* connection, int32_t* available, uint32_t* error) {
  const ConnectionCall call(connection, "ConnectionCheckForData", error);
  *available = 0;
  pollfd entry = {.fd = connection->socket, .events = kDataEvents};
  const int ready = waitForEvents({&entry, 1}, Deadline(0ms));
  if (ready < 0) return call.fail("poll", errno);
  if (entry.revents & ~kDataEvents) return call.fail("", kGeneralNetError);
  *available = ready;
  return ready;
}

int ConnectionClose(ConnectionObject* connection, uint32_t* error) {
  const ConnectionCall call(connection, "ConnectionClose", error);
  if (!hasSocket(*connection)) return 1;
  connection->pollEntry.fd = kNoSocket;
  // An interrupted close has released the descriptor too.
  if (close(std::exchange(connection->socket, kNoSocket)) == 0 || errno == EINTR) return 1;
  return call.fail("closesocket", errno);
}

int ConnectionError(ConnectionObject* connection, uint32_t* number, char** text,
                    uint32_t* errorClass) {
  if (number) *number = connection->errorNumber;
  if (text) *text = connection->errorText;
  if (errorClass) *errorClass = connection->errorClass;
  return 1;
}

int ConnectionStatus(ConnectionObject*, intptr_t, void*) { return 0; }

void ConnectionMode(ConnectionObject*, intptr_t) {}

int ConnectionServerEnum(ConnectionObject*, void*, intptr_t, uint16_t* list) {
  if (list) *list = 0;
  return kEmptyServerListSize;
}

int ConnectionServerEnumW(ConnectionObject* connection, void*, intptr_t, uint16_t* list) {
  return ConnectionServerEnum(connection, nullptr, 0, list);
}

}  // namespace zu
