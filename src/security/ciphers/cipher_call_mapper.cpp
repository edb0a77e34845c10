// The functions for MD4, MD5 and RC4 are deprecated in favour of providers.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "security/ciphers/cipher_call_mapper.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/md4.h>
#include <openssl/md5.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "foundation/os/entry_table.h"

namespace zu {
namespace {

// The one list of library functions that the wrappers can call: it becomes Entry, whose members
// select a function in call() and whose kTable goes to bind(). A wrapper for another function
// needs its name added here. Only functions that OpenSSL exports can stand in it, so
// EVP_CIPHER_CTX_init and EVP_CIPHER_CTX_cleanup, which are macros for EVP_CIPHER_CTX_reset, are
// absent.
#define ZU_CIPHER_ENTRIES(X)    \
  X(EVP_CIPHER_CTX_new)         \
  X(EVP_CIPHER_CTX_free)        \
  X(EVP_CIPHER_CTX_reset)       \
  X(EVP_CIPHER_CTX_set_padding) \
  X(EVP_EncryptInit_ex)         \
  X(EVP_DecryptInit_ex)         \
  X(EVP_EncryptUpdate)          \
  X(EVP_DecryptUpdate)          \
  X(EVP_aes_128_cbc)            \
  X(EVP_aes_192_cbc)            \
  X(EVP_aes_256_cbc)            \
  X(EVP_des_ede_cbc)            \
  X(EVP_des_ede3_cbc)           \
  X(EVP_md5)                    \
  X(EVP_sha256)                 \
  X(RC4_set_key)                \
  X(RC4)                        \
  X(MD4)                        \
  X(MD5)                        \
  X(SHA1)                       \
  X(SHA256)                     \
  X(HMAC)                       \
  X(RAND_bytes)                 \
  X(ERR_get_error)              \
  X(ERR_set_mark)               \
  X(ERR_pop_to_mark)

ZU_ENTRY_TABLE(Entry, ZU_CIPHER_ENTRIES);

}  // namespace

// The status of bind() is passed on unchanged, and CryptoLibrary::bind relies on it to decide
// whether a second file name has to be tried.
ZuStatus ZuCipherCallMapper::initialize(const char* libraryName) {
  return bind(libraryName, Entry::kTable);
}

// Null means either that nothing is bound or that the allocation failed. Only a caller that has
// bound the library first, as encryptorInitialize does, can take it for lack of memory.
EVP_CIPHER_CTX* ZuCipherCallMapper::evp_cipher_ctx_new() const {
  return call(Entry::EVP_CIPHER_CTX_new);
}

// A cipher that was never initialized comes here with a null context, on which OpenSSL's function
// does nothing.
void ZuCipherCallMapper::evp_cipher_ctx_free(EVP_CIPHER_CTX* context) const {
  call(Entry::EVP_CIPHER_CTX_free, context);
}

// The reset also drops the cipher, the key and the padding setting, so these have to be given
// again afterwards.
void ZuCipherCallMapper::evp_cipher_ctx_init(EVP_CIPHER_CTX* context) const {
  call(Entry::EVP_CIPHER_CTX_reset, context);
}

// The same reset as evp_cipher_ctx_init, but with its result. The context itself stays allocated
// and still has to be freed.
int ZuCipherCallMapper::evp_cipher_ctx_cleanup(EVP_CIPHER_CTX* context) const {
  return call(Entry::EVP_CIPHER_CTX_reset, context);
}

// With padding on, decryption holds back the last whole block for a final call, which this class
// does not offer. A caller that needs every block from evp_decryptupdate passes 0 and supplies
// whole blocks.
int ZuCipherCallMapper::evp_cipher_ctx_set_padding(EVP_CIPHER_CTX* context, int padding) const {
  return call(Entry::EVP_CIPHER_CTX_set_padding, context, padding);
}

// No key size is passed: the cipher decides how much is read, 16 bytes of key for AES-128 and 32
// for AES-256. A null cipher, key or vector leaves that part of the context as it was, so a new
// vector can be set alone.
int ZuCipherCallMapper::evp_encryptinit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher,
                                           ENGINE* engine, const uint8_t* key,
                                           const uint8_t* vector) const {
  return call(Entry::EVP_EncryptInit_ex, context, cipher, engine, key, vector);
}

int ZuCipherCallMapper::evp_decryptinit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher,
                                           ENGINE* engine, const uint8_t* key,
                                           const uint8_t* vector) const {
  return call(Entry::EVP_DecryptInit_ex, context, cipher, engine, key, vector);
}

// The output can be shorter or longer than the input, because a partial block waits in the
// context: 20 bytes into a fresh AES context write 16 and keep 4. Use *outLength, not inLength, to
// advance.
int ZuCipherCallMapper::evp_encryptupdate(EVP_CIPHER_CTX* context, uint8_t* out, int* outLength,
                                          const uint8_t* in, int inLength) const {
  return call(Entry::EVP_EncryptUpdate, context, out, outLength, in, inLength);
}

int ZuCipherCallMapper::evp_decryptupdate(EVP_CIPHER_CTX* context, uint8_t* out, int* outLength,
                                          const uint8_t* in, int inLength) const {
  return call(Entry::EVP_DecryptUpdate, context, out, outLength, in, inLength);
}

const EVP_CIPHER* ZuCipherCallMapper::evp_aes_128_cbc() const {
  return call(Entry::EVP_aes_128_cbc);
}

const EVP_CIPHER* ZuCipherCallMapper::evp_aes_192_cbc() const {
  return call(Entry::EVP_aes_192_cbc);
}

const EVP_CIPHER* ZuCipherCallMapper::evp_aes_256_cbc() const {
  return call(Entry::EVP_aes_256_cbc);
}

// The two-key form, with a key of 16 bytes; evp_des_ede3_cbc takes 24.
const EVP_CIPHER* ZuCipherCallMapper::evp_des_ede_cbc() const {
  return call(Entry::EVP_des_ede_cbc);
}

const EVP_CIPHER* ZuCipherCallMapper::evp_des_ede3_cbc() const {
  return call(Entry::EVP_des_ede3_cbc);
}

const EVP_MD* ZuCipherCallMapper::evp_md5() const { return call(Entry::EVP_md5); }

const EVP_MD* ZuCipherCallMapper::evp_sha256() const { return call(Entry::EVP_sha256); }

// The length is in bytes, so a strength of 128 bits arrives here as 16.
void ZuCipherCallMapper::rc4_set_key(RC4_KEY* state, int length, const uint8_t* key) const {
  call(Entry::RC4_set_key, state, length, key);
}

// Each call moves the state along the key stream. Data may therefore be split over several calls,
// but they must come in order.
void ZuCipherCallMapper::rc4(RC4_KEY* state, size_t length, const uint8_t* in, uint8_t* out) const {
  call(Entry::RC4, state, length, in, out);
}

uint8_t* ZuCipherCallMapper::md4(const uint8_t* data, size_t length, uint8_t* digest) const {
  return call(Entry::MD4, data, length, digest);
}

// The length counts bytes, unlike that of the built-in MD5 in md5.h, which counts bits.
uint8_t* ZuCipherCallMapper::md5(const uint8_t* data, size_t length, uint8_t* digest) const {
  return call(Entry::MD5, data, length, digest);
}

uint8_t* ZuCipherCallMapper::sha1(const uint8_t* data, size_t length, uint8_t* digest) const {
  return call(Entry::SHA1, data, length, digest);
}

uint8_t* ZuCipherCallMapper::sha256(const uint8_t* data, size_t length, uint8_t* digest) const {
  return call(Entry::SHA256, data, length, digest);
}

uint8_t* ZuCipherCallMapper::hmac(const EVP_MD* type, const void* key, int keyLength,
                                  const uint8_t* data, size_t length, uint8_t* digest,
                                  unsigned* digestLength) const {
  return call(Entry::HMAC, type, key, keyLength, data, length, digest, digestLength);
}

// Only a result of 1 means that the buffer was filled. An unbound mapper gives 0 and leaves the
// buffer untouched, so the result has to be tested.
int ZuCipherCallMapper::RAND_bytes(uint8_t* buffer, int count) const {
  return call(Entry::RAND_bytes, buffer, count);
}

unsigned long ZuCipherCallMapper::ERR_get_error() const { return call(Entry::ERR_get_error); }

// The library has to be bound before the guard is made. Otherwise no mark is set, and a pop after
// a later binding would empty the whole queue. The queue belongs to the thread, so the guard must
// end on the thread that made it.
ZuCipherCallMapper::ErrorQueueGuard::ErrorQueueGuard(const ZuCipherCallMapper& library)
    : library_(library) {
  library_.call(Entry::ERR_set_mark);
}

ZuCipherCallMapper::ErrorQueueGuard::~ErrorQueueGuard() { library_.call(Entry::ERR_pop_to_mark); }

}  // namespace zu
