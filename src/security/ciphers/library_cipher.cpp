/*
 * Readies a mapper and its cipher context, stopping at the first failure; a bound mapper and an
 * existing context are kept, so a repeated call only resets the context.
 */
#include "security/ciphers/library_cipher.h"

#include "foundation/core/posting.h"
#include "security/ciphers/crypto_library.h"

namespace zu {

ZuStatus encryptorInitialize(ZuCipherCallMapper* mapper, bool nameIsConfigured,
                             const char* configuredName, EVP_CIPHER_CTX** context) {
  if (!mapper->isBound()) {
    CryptoLibrary library;
    ZU_TRY(library.deriveName());
    ZU_TRY(library.bind(*mapper, nameIsConfigured ? configuredName : nullptr));
  }
  if (!*context) *context = mapper->evp_cipher_ctx_new();
  // The mapper is bound by now, so null means a failed allocation.
  if (!*context) return failOutOfMemory();
  mapper->evp_cipher_ctx_init(*context);
  return ZuStatus::Success;
}

}  // namespace zu
