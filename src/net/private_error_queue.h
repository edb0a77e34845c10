#pragma once

#include <cstddef>

#include "foundation/core/buffer.h"
#include "net/crypto_call_mapper.h"

namespace zu {

// OpenSSL's error queue is also the program's. While this object lives the thread's queue holds our
// errors alone, and afterwards it holds what it did before. A mark would not do, because a
// handshake empties the queue: the program's errors are taken off and put back.
class [[nodiscard]] PrivateErrorQueue {
 public:
  explicit PrivateErrorQueue(const ZuCryptoCallMapper& crypto) : crypto_(crypto) {
    while (crypto_.err_peek_error() != 0) setAsideOldest();
  }
  PrivateErrorQueue(const PrivateErrorQueue&) = delete;
  PrivateErrorQueue& operator=(const PrivateErrorQueue&) = delete;
  ~PrivateErrorQueue();

 private:
  struct SetAside {
    unsigned long code;
    int line;
    size_t file, function, detail;  // offsets into the texts
  };

  void setAsideOldest();
  ZuStatus keep(const char* text, size_t* offset);

  const ZuCryptoCallMapper& crypto_;
  Buffer<SetAside> errors_;
  Buffer<char> texts_;
};

}  // namespace zu
