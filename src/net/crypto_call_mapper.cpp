#include "net/crypto_call_mapper.h"

#include "foundation/core/posting.h"
#include "foundation/os/file_system.h"
#include "foundation/os/path_buffer.h"
#include "foundation/text/ascii.h"
#include "net/private_error_queue.h"

namespace zu {

ZuStatus ZuCryptoCallMapper::initialize(const char* libraryName) {
  return bind(libraryName, Entry::kTable);
}

ZuStatus ZuCryptoCallMapper::initEx() {
  const PrivateErrorQueue queue(*this);
  ZU_TRY(seedGenerator());
  openssl_add_all_algorithms_conf();
  return ZuStatus::Success;
}

ZuStatus ZuCryptoCallMapper::seedGenerator() const {
  if (seed_.pollOnly) return successIf(rand_poll() == 1);
  const char* file = seed_.file ? seed_.file : RandomSeed::kDefaultFile;
  char named[kPathSize];
  if (equalsIgnoringAsciiCase(file, "RANDFILE")) {
    file = rand_file_name(named, sizeof named);
    if (!file || !bosexist(file)) return fail(Message::SeedFileNotFound);
  }
  const bool counted = seed_.byteCount > 0 || seed_.byteCount == RandomSeed::kWholeFile;
  return successIf(seedFrom(file, counted ? seed_.byteCount : RandomSeed::kDefaultByteCount));
}

bool ZuCryptoCallMapper::seedFrom(const char* file, int32_t byteCount) const {
  const PrivateErrorQueue queue(*this);
  return rand_load_file(file, byteCount) > 0 || rand_poll() == 1;
}

void ZuCryptoCallMapper::openssl_add_all_algorithms_conf() const {
  openssl_init_crypto(
      OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS | OPENSSL_INIT_LOAD_CONFIG,
      nullptr);
}

int ZuCryptoCallMapper::sk_x509_num(const STACK_OF(X509) * stack) const {
  return sk_num(untyped(stack));
}

X509* ZuCryptoCallMapper::sk_x509_value(const STACK_OF(X509) * stack, int index) const {
  return static_cast<X509*>(sk_value(untyped(stack), index));
}

int ZuCryptoCallMapper::sk_conf_value_num(const STACK_OF(CONF_VALUE) * stack) const {
  return sk_num(untyped(stack));
}

CONF_VALUE* ZuCryptoCallMapper::sk_conf_value_value(const STACK_OF(CONF_VALUE) * stack,
                                                    int index) const {
  return static_cast<CONF_VALUE*>(sk_value(untyped(stack), index));
}

}  // namespace zu
