#pragma once

#include <openssl/types.h>

#include "net/private_error_queue.h"
#include "net/socket.h"
#include "net/socket_calls.h"

namespace zu {

class ZuSSLSock;

// The time that a thread spends inside OpenSSL on behalf of a pipe. The callbacks find their pipe
// here: they cannot ask OpenSSL for it, since only the pipe knows which library it has bound.
class [[nodiscard]] TlsCall {
 public:
  // The limit is for each wait for the server's data.
  TlsCall(ZuSSLSock& pipe, WaitLimit readLimit);
  TlsCall(const TlsCall&) = delete;
  TlsCall& operator=(const TlsCall&) = delete;
  ~TlsCall();

  // Of the last transfer that OpenSSL asked for. NoData is a read that has reached its limit.
  ZuNetStatus transportStatus() const { return status_; }

  // The functions of a pipe's BIO. Outside a call they fail.
  static int write(BIO* bio, const char* data, int length);
  static int read(BIO* bio, char* out, int length);
  static long control(BIO* bio, int command, long, void*);

 private:
  friend int sslVerifyCallback(int passed, X509_STORE_CTX* check);

  ZuNetStatus receive(std::span<uint8_t> room, uint32_t* got);

  ZuSSLSock& pipe_;
  PrivateErrorQueue queue_;
  WaitLimit readLimit_;
  ZuNetStatus status_ = ZuNetStatus::Ok;
  TlsCall* outer_;
};

// Gives the pipe's verdict on a fault in the server's chain, inside a call; outside one, OpenSSL's
// own verdict stands.
int sslVerifyCallback(int passed, X509_STORE_CTX* check);

// Hands OpenSSL the password, a terminated text or null, so that it never asks at the terminal.
int sslPasswordCallback(char* buffer, int size, int forWriting, void* password);

}  // namespace zu
