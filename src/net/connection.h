#pragma once

// The Net-Library: a TCP client in plain functions, which drivers may look up by name. The caller
// owns a zero-filled ConnectionObject, sets its options and passes it to every call. A call that
// fails gives 0, stores a number in *error and records the failure in the object. Nothing is posted
// and no signal is raised.

#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

inline constexpr int kNoSocket = -1;

// The error number where the system has none, as when the server has closed or no address took the
// connection. It is also the class of every error. A failure of the resolver has the number 0.
inline constexpr uint16_t kGeneralNetError = 11;

struct ConnectionObject {
  static constexpr uint32_t kSize = 840;
  static constexpr size_t kAddressSize = 256;
  static constexpr size_t kErrorTextSize = 524;

  // The last failure. The name of the call may be the caller's own host text.
  const char* functionName;
  const char* callName;
  uint16_t errorNumber;
  uint16_t errorClass;
  char errorText[kErrorTextSize];

  // Set by the open. ConnectionOpenV4 leaves the address without its family and port.
  uint8_t peerAddress[kAddressSize];
  int socket;
  pollfd pollEntry;
  uint16_t port;

  // Set by the caller before the open. Only ConnectionOpen raises the buffers.
  bool lingerSet;
  ::linger linger;
  uint32_t sendBufferMinimum;
  uint32_t receiveBufferMinimum;
  uint32_t keepAlive;
};

static_assert(sizeof(ConnectionObject) <= ConnectionObject::kSize);

// The resolver, and what has been learnt about it. ZuTCPIP::socketAPITable() gives the process's.
struct SocketAPITable {
  decltype(&::getaddrinfo) getaddrinfo = nullptr;
  decltype(&::freeaddrinfo) freeaddrinfo = nullptr;
  decltype(&::gai_strerror) gai_strerror = nullptr;
  decltype(&::if_nametoindex) if_nametoindex = nullptr;  // may stay null
  decltype(&::getsockname) getsockname = nullptr;
  decltype(&::getnameinfo) getnameinfo = nullptr;

  // Whether the resolver takes "address%interface" whole, and whether that has been tried out.
  std::atomic<bool> scopeFirst = true;
  std::atomic<bool> scopeProbed = false;
};

extern "C" {

ZU_API uint32_t ConnectionObjectSize();
ZU_API uint32_t ConnectionVer();

// Tries each address of the host, IPv4 or IPv6, and gives 1 once connected. The time-out, in
// milliseconds, is for all of them together; a negative one means none.
ZU_API int ConnectionOpen(ConnectionObject* connection, const char* host, uint16_t port,
                          uint32_t* error, SocketAPITable* table, int32_t timeout);

// For a process without that resolver. The time-out is ignored.
ZU_API int ConnectionOpenV4(ConnectionObject* connection, const char* host, uint16_t port,
                            uint32_t* error, int32_t timeout);

// Waits up to ten seconds, and gives the count of what has arrived.
ZU_API uint16_t ConnectionRead(ConnectionObject* connection, void* buffer, uint16_t count, uint16_t,
                               uint16_t, uint32_t* error);

// Both give the count once everything is sent.
ZU_API uint16_t ConnectionWrite(ConnectionObject* connection, const uint8_t* buffer, uint16_t count,
                                uint32_t* error);
ZU_API uint16_t ConnectionWriteOOB(ConnectionObject* connection, const uint8_t* buffer,
                                   uint16_t count, uint32_t* error);

// A write and then a read.
ZU_API uint16_t ConnectionTransact(ConnectionObject* connection, void* readBuffer,
                                   const uint8_t* writeBuffer, uint16_t writeCount,
                                   uint16_t readCount, uint16_t, uint16_t, uint32_t* error);

// Does not wait. Both the result and *available are 1 when a read would not wait either.
ZU_API int ConnectionCheckForData(ConnectionObject* connection, int32_t* available,
                                  uint32_t* error);

// Also gives 1 when there is nothing to close.
ZU_API int ConnectionClose(ConnectionObject* connection, uint32_t* error);

// The last failure, through each pointer that is not null. The text lies in the object.
ZU_API int ConnectionError(ConnectionObject* connection, uint32_t* number, char** text,
                           uint32_t* errorClass);

// TCP has no use for these. The list of servers, which may be null, is always empty.
ZU_API int ConnectionStatus(ConnectionObject* connection, intptr_t, void*);
ZU_API void ConnectionMode(ConnectionObject* connection, intptr_t);
ZU_API int ConnectionServerEnum(ConnectionObject* connection, void*, intptr_t, uint16_t* list);
ZU_API int ConnectionServerEnumW(ConnectionObject* connection, void*, intptr_t, uint16_t* list);

}  // extern "C"

}  // namespace zu
