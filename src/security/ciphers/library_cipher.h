#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/path_buffer.h"
#include "security/ciphers/cipher_call_mapper.h"

namespace zu {

// Binds the mapper, unless it is bound, as crypto_library.h describes. Then resets *context, or
// creates one if it is null; the caller releases that with the mapper's evp_cipher_ctx_free.
ZU_API ZuStatus encryptorInitialize(ZuCipherCallMapper* mapper, bool nameIsConfigured,
                                    const char* configuredName, EVP_CIPHER_CTX** context);

// What the ciphers over the crypto library add to their kind of ZuCrypto. Their steps fail until
// initialize() has succeeded.
template <typename Base>
class ZU_API LibraryCipher : public Base {
 public:
  ~LibraryCipher() override { library_.evp_cipher_ctx_free(context_); }

  // Binds the library the first time. A block cipher then starts from its vector again.
  ZuStatus initialize() {
    this->setupPending_ = true;
    return encryptorInitialize(&library_, !libraryName_.empty(), libraryName_.text(), &context_);
  }

  // A null or empty name is ignored.
  void setCryptoLibName(const char* name) {
    if (name && *name) libraryName_ = PathBuffer(std::string_view(name).substr(0, kPathSize - 1));
  }

  // In bits. It decides how many bytes SetKey takes, and so comes first.
  void setCipherStrength(uint32_t strength) {
    if (strength != strength_) this->setupPending_ = true;
    strength_ = strength;
  }

  // Tries to bind the library if that has not been done. The mapper lives as long as the cipher.
  ZuCipherCallMapper* getCipherMapper() {
    if (!library_.isBound()) static_cast<void>(initialize());
    return &library_;
  }

 protected:
  template <typename... Arguments>
  explicit LibraryCipher(uint32_t strength, Arguments... forBase)
      : Base(forBase...), strength_(strength) {}

  ZuCipherCallMapper library_;
  EVP_CIPHER_CTX* context_ = nullptr;
  uint32_t strength_;

 private:
  PathBuffer libraryName_;
};

}  // namespace zu
