/*
 * Links OpenSSL's BIO and verification callbacks to the pipe that is using OpenSSL on this thread.
 * A TlsCall puts itself in a thread-local pointer while it lives; the callbacks find the pipe
 * there, pass records through its virtual functions and leave the transport's status in the call
 * for the pipe to interpret. Calls may nest, each restoring the one before it, so they must end in
 * reverse order on the thread that began them.
 */
#include "net/tls_call.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "net/tls_pipe.h"

namespace zu {
namespace {

constinit thread_local TlsCall* currentCall = nullptr;

constexpr int kReadAgain = BIO_FLAGS_READ | BIO_FLAGS_SHOULD_RETRY;

}  // namespace

TlsCall::TlsCall(ZuSSLSock& pipe, WaitLimit readLimit)
    : pipe_(pipe),
      queue_(pipe.crypto_),
      readLimit_(readLimit),
      outer_(std::exchange(currentCall, this)) {
  pipe_.systemError_ = 0;
}

TlsCall::~TlsCall() { currentCall = outer_; }

int TlsCall::write(BIO*, const char* data, int length) {
  TlsCall* call = currentCall;
  if (!call || length < 0) return -1;
  call->status_ = call->pipe_.sendRecords(
      {reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(length)});
  return call->status_ == ZuNetStatus::Ok ? length : -1;
}

int TlsCall::read(BIO* bio, char* out, int length) {
  TlsCall* call = currentCall;
  if (!call || length <= 0) return -1;
  uint32_t got = 0;
  call->status_ =
      call->receive({reinterpret_cast<uint8_t*>(out), static_cast<size_t>(length)}, &got);
  // Told to try again, OpenSSL keeps the part of a record that it has for the next read.
  if (call->status_ == ZuNetStatus::NoData) {
    call->pipe_.crypto_.bio_set_flags(bio, kReadAgain);
  } else {
    call->pipe_.crypto_.bio_clear_flags(bio, kReadAgain);
  }
  return call->status_ == ZuNetStatus::Ok ? static_cast<int>(got) : toNumber(call->status_);
}

// Flushes first, because the server may be waiting for records still held back. The loop is needed
// since a receive may give Ok with no bytes, which OpenSSL would take for the end of the data.
ZuNetStatus TlsCall::receive(std::span<uint8_t> room, uint32_t* got) {
  ZuNetStatus status = pipe_.flushRecords();
  while (status == ZuNetStatus::Ok && *got == 0) {
    if (readLimit_) status = pipe_.awaitData(readLimit_);
    if (status == ZuNetStatus::Ok) status = pipe_.receiveRecords(room, got);
  }
  return status;
}

long TlsCall::control(BIO*, int command, long, void*) {
  if (command != BIO_CTRL_FLUSH) return 0;
  TlsCall* call = currentCall;
  if (!call) return 1;
  const ZuNetStatus status = call->pipe_.flushRecords();
  // Only a failure is stored, so a successful flush does not hide an earlier one.
  if (status != ZuNetStatus::Ok) call->status_ = status;
  return status == ZuNetStatus::Ok;
}

int sslVerifyCallback(int passed, X509_STORE_CTX* check) {
  if (passed || !currentCall) return passed;
  return currentCall->pipe_.forgives(check);
}

int sslPasswordCallback(char* buffer, int size, int, void* password) {
  if (size <= 0) return 0;
  const std::string_view text = password ? static_cast<const char*>(password) : "";
  // One byte is kept for the terminator: with a size of 8, a password of ten characters is cut to
  // seven.
  const size_t length = text.copy(buffer, size - 1);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace zu
