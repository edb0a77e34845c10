/*
 * Checks how a cipher finds and loads its OpenSSL library and what the bound functions compute.
 * The binding tests go through bindAs, which swaps the process-wide module name for one call,
 * since the library is looked for by that name or by a configured one. ErrorCapture collects what
 * is posted on the way. The last test calls the functions through the call mapper and compares
 * them with known digests.
 */
#include <gmock/gmock.h>
#include <openssl/provider.h>

#include <filesystem>
#include <utility>

#include "foundation/core/module_name.h"
#include "foundation/core/scope_exit.h"
#include "security/ciphers/block_ciphers.h"
#include "support/bytes.h"
#include "support/error_capture.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace zu {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

ZuStatus bindAs(const std::string& moduleName, const char* configuredName = nullptr) {
  // BZUHINST borrows the characters of moduleName, so the old pointer has to be back before that
  // string goes. The guard is declared ahead of the cipher and so restores it after the cipher is
  // destroyed.
  const ScopeExit restore([own = std::exchange(BZUHINST, moduleName.c_str())] { BZUHINST = own; });
  AESwCBCEncryptor cipher;
  cipher.setCryptoLibName(configuredName);
  return cipher.initialize();
}

TEST(CryptoLibrary, IsFoundBesideTheLibraryOrByAConfiguredName) {
  ErrorCapture errors;
  forEachFailingAllocation([] { return bindAs(BASEHINST); });
  EXPECT_OK(bindAs(BASEHINST, ""));
  EXPECT_OK(bindAs("absent", "libcrypto.so.3"));
  EXPECT_THAT(errors.take(), IsEmpty());
}

TEST(CryptoLibrary, IsFoundInTheDirectoryOfTheModuleName) {
  ErrorCapture errors;
  const TempDirectory folder;
  std::filesystem::create_symlink(ZU_CRYPTO_LINK, folder / "libdrssl42.so");
  EXPECT_OK(bindAs(folder / "driver42"));
  EXPECT_THAT(errors.take(), IsEmpty());
}

TEST(CryptoLibrary, IsNamedAfterTheModule) {
  // In the names with 27, the first two letters and the two digits surround ssl, a closing r or R
  // is dropped, and the directory stays in front: /opt/x/abcdef27 gives /opt/x/libabssl27.so.
  const std::pair<const char*, const char*> cases[] = {
      {"abcdef27", "libabssl27.so"},  {"abcdef27r", "libabssl27.so"},
      {"abcdef27R", "libabssl27.so"}, {"/opt/x/abcdef27", "/opt/x/libabssl27.so"},
      {"abcd.so", "libabsslcd.so."},  {"ar", "ar"},
  };
  for (const auto& [module, lastTried] : cases) {
    SCOPED_TRACE(module);
    ErrorCapture errors;
    EXPECT_FAILS(bindAs(module));
    EXPECT_THAT(errors.numbers(), ElementsAre(Message::LibraryNotLoaded));
    EXPECT_THAT(errors.lastText(), HasSubstr('"' + std::string(lastTried) + '"'));
  }
}

TEST(CryptoLibrary, BadNamesAreFinal) {
  ErrorCapture errors;
  // BASEHINST alone would bind, as the first test shows, so these failures prove that a bad
  // configured name is not followed by a second attempt.
  EXPECT_FAILS(bindAs(BASEHINST, "libabsent.so"));
  EXPECT_FAILS(bindAs(BASEHINST, "libm.so.6"));
  EXPECT_FAILS(bindAs(std::string(129, 'x'), "libcrypto.so.3"));
  EXPECT_THAT(errors.take(), ElementsAre(Message::LibraryNotLoaded, Message::EntryPointNotFound,
                                         Message::FileNameTooLong));
}

TEST(CipherCallMapper, GivesThePublishedDigestsWithoutTheLegacyProvider) {
  AESwCBCEncryptor cipher;
  const ZuCipherCallMapper& library = *cipher.getCipherMapper();
  const auto digestOfAbc = [&](auto function, size_t size) {
    const uint8_t abc[] = {'a', 'b', 'c'};
    Bytes digest(size);
    (library.*function)(abc, sizeof abc, digest.data());
    return toHex(digest);
  };
  EXPECT_EQ(digestOfAbc(&ZuCipherCallMapper::md4, 16), "a448017aaf21d8525fc10ae87aa6729d");
  EXPECT_EQ(digestOfAbc(&ZuCipherCallMapper::md5, 16), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(digestOfAbc(&ZuCipherCallMapper::sha1, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(digestOfAbc(&ZuCipherCallMapper::sha256, 32),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  const std::string text = "what do ya want for nothing?";
  Bytes code(32);
  library.hmac(library.evp_sha256(), "Jefe", 4, reinterpret_cast<const uint8_t*>(text.data()),
               text.size(), code.data(), nullptr);
  EXPECT_EQ(toHex(code), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // OpenSSL 3 keeps MD4 in its legacy provider, so the digest above has to come without it.
  EXPECT_FALSE(OSSL_PROVIDER_available(nullptr, "legacy"));
  EXPECT_EQ(library.ERR_get_error(), 0U);
}

}  // namespace
}  // namespace zu
