// Opens a verified TLS connection, sends what is on standard input, and prints the answer until the
// server falls silent or closes:
//
//   printf 'GET / HTTP/1.0\r\n\r\n' | tls_connection HOST PORT TRUST_STORE
//
// The trust store is a PEM file with the certificates of the authorities to trust.

#include <cstdint>
#include <cstdio>

#include "foundation/core/module_name.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/os/catalogue.h"
#include "foundation/text/numbers.h"
#include "net/tls_pipe.h"

using namespace zu;

namespace {

constexpr uint32_t kTimeout = 5000;  // milliseconds

ZuStatus openVerified(ZuSSLSock& pipe, const char* host, const char* portText,
                      const char* trustStore) {
  uint16_t port = 0;
  ZU_TRY(convert(portText, &port));
  ZU_TRY(pipe.setTrustStore(trustStore, nullptr));
  // Without this, any certificate from a trusted authority would do, whatever host it is for.
  ZU_TRY(pipe.setCertificateHostName(ZuSSLSock::kServerName));
  pipe.setTimeout(kTimeout);
  pipe.tlsOptions().handshakeTimeout = kTimeout;
  return successIf(pipe.openPipe(port, nullptr, host, nullptr) == ZuNetStatus::Ok);
}

// From here on, the code is the same for every kind of pipe.
ZuStatus converse(ZuSock& pipe) {
  uint8_t buffer[4096];
  while (const size_t count = std::fread(buffer, 1, sizeof buffer, stdin)) {
    if (pipe.writePipe(buffer, count, false) != ZuNetStatus::Ok) return ZuStatus::Failure;
  }
  // A driver knows where an answer ends. This program reads on until a read fails.
  pipe.setErrorPosting(false);
  uint32_t got = 0;
  while (pipe.readPipe(buffer, sizeof buffer, &got, false) == ZuNetStatus::Ok) {
    std::fwrite(buffer, 1, got, stdout);
  }
  pipe.setErrorPosting(true);
  return successIf(pipe.closePipe() == ZuNetStatus::Ok);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s HOST PORT TRUST_STORE\n", argv[0]);
    return 2;
  }

  // Whatever fails on this thread says why on this list.
  ScopedErrorList errors;

  // Without the catalogue, the text of an error is just its number.
  if (succeeded(bosSetInstallDir(nullptr))) {
    static_cast<void>(bosLoadResourceDLL(BASEHINST, 0, nullptr, nullptr));
  }

  ZuSSLSock pipe;
  if (succeeded(openVerified(pipe, argv[1], argv[2], argv[3])) && succeeded(converse(pipe))) {
    return 0;
  }
  while (const ErrorPtr error = errors.list().removeFirstError()) {
    std::fprintf(stderr, "error %d: %s\n", toNumber(error->number()), error->getErrorText());
  }
  return 1;
}
