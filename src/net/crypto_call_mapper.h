/*
 * Binds OpenSSL's crypto library at run time and gives each bound function a method of its own.
 * One list of names is expanded twice in the mapper class: ZU_ENTRY_TABLE turns it into the table
 * of entries, and ZU_OPENSSL_WRAPPER turns it into const methods that hand their arguments to
 * call() with the matching entry. Methods written by hand stand beside them for what has no symbol
 * to bind or has lost its purpose, so a caller needs only the one object. The seed is state of the
 * mapper and has to be set before the binding that is to use it.
 */
#pragma once

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/os/entry_table.h"
#include "net/openssl_call_mapper.h"

// Each function, and the name of its wrapper.
#define ZU_CRYPTO_ENTRIES(X)                                          \
  X(ASN1_item_d2i, asn1_item_d2i)                                     \
  X(ASN1_STRING_get0_data, asn1_string_data)                          \
  X(ASN1_STRING_length, asn1_string_length)                           \
  X(BIO_clear_flags, bio_clear_flags)                                 \
  X(BIO_ctrl, bio_ctrl)                                               \
  X(BIO_free, bio_free)                                               \
  X(BIO_meth_free, bio_meth_free)                                     \
  X(BIO_meth_new, bio_meth_new)                                       \
  X(BIO_meth_set_ctrl, bio_meth_set_ctrl)                             \
  X(BIO_meth_set_read, bio_meth_set_read)                             \
  X(BIO_meth_set_write, bio_meth_set_write)                           \
  X(BIO_new, bio_new)                                                 \
  X(BIO_new_file, bio_new_file)                                       \
  X(BIO_s_datagram, bio_s_datagram)                                   \
  X(BIO_s_file, bio_s_file)                                           \
  X(BIO_set_flags, bio_set_flags)                                     \
  X(BIO_set_init, bio_set_init)                                       \
  X(CRYPTO_free, crypto_free)                                         \
  X(d2i_PKCS12_bio, d2i_pkcs12_bio)                                   \
  X(d2i_PKCS8PrivateKey_bio, d2i_pkcs8privatekey_bio)                 \
  X(d2i_PrivateKey_bio, d2i_privatekey_bio)                           \
  X(d2i_X509_bio, d2i_x509_bio)                                       \
  X(ERR_clear_error, err_clear_error)                                 \
  X(ERR_error_string_n, err_error_string_n)                           \
  X(ERR_get_error, err_get_error)                                     \
  X(ERR_get_error_all, err_get_error_all)                             \
  X(ERR_new, err_new)                                                 \
  X(ERR_peek_error, err_peek_error)                                   \
  X(ERR_print_errors_fp, err_print_errors_fp)                         \
  X(ERR_set_debug, err_set_debug)                                     \
  X(ERR_set_error, err_set_error)                                     \
  X(EVP_PKEY_free, evp_pkey_free)                                     \
  X(EVP_PKEY_new, evp_pkey_new)                                       \
  X(GENERAL_NAMES_free, general_names_free)                           \
  X(OBJ_nid2sn, obj_nid2sn)                                           \
  X(OBJ_obj2nid, obj_obj2nid)                                         \
  X(OPENSSL_init_crypto, openssl_init_crypto)                         \
  X(OPENSSL_sk_free, openssl_sk_free)                                 \
  X(OPENSSL_sk_num, sk_num)                                           \
  X(OPENSSL_sk_value, sk_value)                                       \
  X(PEM_read_bio_PrivateKey, pem_read_bio_privatekey)                 \
  X(PEM_read_bio_X509_AUX, pem_read_bio_x509_aux)                     \
  X(PEM_read_PrivateKey, pem_read_privatekey)                         \
  X(PKCS12_free, pkcs12_free)                                         \
  X(PKCS12_parse, pkcs12_parse)                                       \
  X(RAND_file_name, rand_file_name)                                   \
  X(RAND_load_file, rand_load_file)                                   \
  X(RAND_poll, rand_poll)                                             \
  X(X509_EXTENSION_get_object, x509_extension_get_object)             \
  X(X509_free, x509_free)                                             \
  X(X509_get_ext, x509_get_ext)                                       \
  X(X509_get_ext_count, x509_get_ext_count)                           \
  X(X509_get_ext_d2i, x509_get_ext_d2i)                               \
  X(X509_get_extended_key_usage, x509_get_extended_key_usage)         \
  X(X509_get_extension_flags, x509_get_extension_flags)               \
  X(X509_get_key_usage, x509_get_key_usage)                           \
  X(X509_get_subject_name, x509_get_subject_name)                     \
  X(X509_NAME_ENTRY_get_data, x509_name_entry_get_data)               \
  X(X509_NAME_get_entry, x509_name_get_entry)                         \
  X(X509_NAME_get_index_by_NID, x509_name_get_index_by_nid)           \
  X(X509_new, x509_new)                                               \
  X(X509_STORE_add_cert, x509_store_add_cert)                         \
  X(X509_STORE_CTX_get_current_cert, x509_store_ctx_get_current_cert) \
  X(X509_STORE_CTX_get_error, x509_store_ctx_get_error)               \
  X(X509_STORE_CTX_get_error_depth, x509_store_ctx_get_error_depth)   \
  X(X509_STORE_CTX_set_error, x509_store_ctx_set_error)               \
  X(X509_STORE_free, x509_store_free)                                 \
  X(X509_STORE_new, x509_store_new)                                   \
  X(X509_STORE_set_flags, x509_store_set_flags)                       \
  X(X509V3_EXT_get, x509v3_ext_get)

namespace zu {

// How the random generator is seeded when a library is bound for the first time in the process.
struct RandomSeed {
  // A device has no end of file, so a read from it must be bounded by a byte count.
  static constexpr const char* kDefaultFile = "/dev/random";
  // 32 bytes make 256 bits of seed.
  static constexpr int32_t kDefaultByteCount = 32;
  // RAND_load_file() takes -1 as a request to read up to the end of the file, which suits a
  // regular file and not an endless device.
  static constexpr int32_t kWholeFile = -1;

  // Copying the struct copies this pointer and not the text, so the string has to stay valid for
  // as long as a mapper may still seed from it.
  const char* file = nullptr;  // borrowed; "RANDFILE" stands for the one that OpenSSL names
  int32_t byteCount = 0;       // 0 for the default
  bool pollOnly = false;       // from the system's own sources, and no file
};

// The functions of OpenSSL's crypto library that the TLS pipes need, bound at run time.
class ZU_API ZuCryptoCallMapper : public OpenSslCallMapper {
 public:
  // The wrappers refer to their rows as Entry::name, so the table must keep the name Entry. A row
  // added to the list gets its entry and its wrapper together.
  ZU_ENTRY_TABLE(Entry, ZU_CRYPTO_ENTRIES);

  // Stores the seed and does no seeding itself, so a call after the generator was seeded has no
  // effect on that seeding.
  void setSeed(const RandomSeed& seed) { seed_ = seed; }

  // A null name fails, and posts nothing.
  ZuStatus initialize(const char* libraryName);
  ZuStatus initEx() override;

  // Falls back on the system's own sources.
  bool seedFrom(const char* file, int32_t byteCount) const;

  // Each wrapper deduces its parameter types from the arguments and takes them by value. A literal
  // 0 therefore arrives as an int and nullptr as std::nullptr_t, and any conversion to the type
  // that OpenSSL declares is left to call(). The wrappers are const, so a const reference to the
  // mapper is enough to use them, as PrivateErrorQueue does.
  ZU_CRYPTO_ENTRIES(ZU_OPENSSL_WRAPPER)

  void crypto_free(void* memory) const { crypto_free(memory, "", 0); }
  // OpenSSL's headers define this call as a macro over OPENSSL_init_crypto(), so the library has
  // no symbol of that name and the list cannot bind one.
  void openssl_add_all_algorithms_conf() const;

  // OpenSSL now cleans up by itself, and no longer lets a BIO change its method.
  void evp_cleanup() const {}
  // 0 was the failure result of BIO_set(), so a caller that checks the result learns that the BIO
  // still has its old method.
  int bio_set(BIO*, const BIO_METHOD*) const { return 0; }

  // The typed stack calls exist only in OpenSSL's headers, which build them on OPENSSL_sk_num()
  // and OPENSSL_sk_value(); these two are what the list binds. OPENSSL_sk_num() gives -1 for a
  // null stack, so a loop that counts up from 0 simply does not run.
  int sk_x509_num(const STACK_OF(X509) * stack) const;
  // OPENSSL_sk_value() gives null for an index out of range. It adds no reference to the element,
  // which goes on belonging to the stack.
  X509* sk_x509_value(const STACK_OF(X509) * stack, int index) const;
  int sk_conf_value_num(const STACK_OF(CONF_VALUE) * stack) const;
  CONF_VALUE* sk_conf_value_value(const STACK_OF(CONF_VALUE) * stack, int index) const;

 private:
  ZuStatus seedGenerator() const;

  // Until setSeed() is called this holds a null file, a count of 0 and pollOnly off.
  RandomSeed seed_;
};

// A typed stack, as the functions on stacks take it.
template <typename Stack>
const OPENSSL_STACK* untyped(const Stack* stack) {
  // OpenSSL's typed stacks are OPENSSL_STACK objects under other names, and its own headers
  // convert them with the same kind of cast. The template accepts a pointer to any type, so the
  // compiler will not catch an argument that is no stack.
  return reinterpret_cast<const OPENSSL_STACK*>(stack);
}

}  // namespace zu
