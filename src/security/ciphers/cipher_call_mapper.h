#pragma once

#include <openssl/rc4.h>
#include <openssl/types.h>

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/call_mapper.h"

namespace zu {

// The ciphers and digests of OpenSSL, bound at run time. Each wrapper passes its arguments to the
// function of its name; while unbound it calls nothing and gives 0 or null.
//
// MD4 and RC4 are reached by their own functions, which need no provider to be loaded.
class ZU_API ZuCipherCallMapper : public UtlLibCallMapper {
 public:
  // A null name fails, and posts nothing.
  ZuStatus initialize(const char* libraryName);

  // Both init and cleanup take a context back to the state in which it was new.
  EVP_CIPHER_CTX* evp_cipher_ctx_new() const;
  void evp_cipher_ctx_free(EVP_CIPHER_CTX* context) const;
  void evp_cipher_ctx_init(EVP_CIPHER_CTX* context) const;
  int evp_cipher_ctx_cleanup(EVP_CIPHER_CTX* context) const;
  int evp_cipher_ctx_set_padding(EVP_CIPHER_CTX* context, int padding) const;

  int evp_encryptinit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE* engine,
                         const uint8_t* key, const uint8_t* vector) const;
  int evp_decryptinit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE* engine,
                         const uint8_t* key, const uint8_t* vector) const;
  int evp_encryptupdate(EVP_CIPHER_CTX* context, uint8_t* out, int* outLength, const uint8_t* in,
                        int inLength) const;
  int evp_decryptupdate(EVP_CIPHER_CTX* context, uint8_t* out, int* outLength, const uint8_t* in,
                        int inLength) const;

  const EVP_CIPHER* evp_aes_128_cbc() const;
  const EVP_CIPHER* evp_aes_192_cbc() const;
  const EVP_CIPHER* evp_aes_256_cbc() const;
  const EVP_CIPHER* evp_des_ede_cbc() const;
  const EVP_CIPHER* evp_des_ede3_cbc() const;
  const EVP_MD* evp_md5() const;
  const EVP_MD* evp_sha256() const;

  void rc4_set_key(RC4_KEY* state, int length, const uint8_t* key) const;
  void rc4(RC4_KEY* state, size_t length, const uint8_t* in, uint8_t* out) const;

  uint8_t* md4(const uint8_t* data, size_t length, uint8_t* digest) const;
  uint8_t* md5(const uint8_t* data, size_t length, uint8_t* digest) const;
  uint8_t* sha1(const uint8_t* data, size_t length, uint8_t* digest) const;
  uint8_t* sha256(const uint8_t* data, size_t length, uint8_t* digest) const;
  uint8_t* hmac(const EVP_MD* type, const void* key, int keyLength, const uint8_t* data,
                size_t length, uint8_t* digest, unsigned* digestLength) const;

  int RAND_bytes(uint8_t* buffer, int count) const;
  unsigned long ERR_get_error() const;

  // OpenSSL's error queue is also the program's. What is put on it while a guard lives goes with
  // the guard, and what was there before stays.
  class ZU_API ErrorQueueGuard {
   public:
    explicit ErrorQueueGuard(const ZuCipherCallMapper& library);
    ErrorQueueGuard(const ErrorQueueGuard&) = delete;
    ErrorQueueGuard& operator=(const ErrorQueueGuard&) = delete;
    ~ErrorQueueGuard();

   private:
    const ZuCipherCallMapper& library_;
  };
};

}  // namespace zu
