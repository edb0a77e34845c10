#pragma once

// Naming and finding OpenSSL, for the ciphers and the TLS pipes alike.
//
// Unless a name is configured, the file is called after the module name BZUHINST: "lib", its first
// two characters, "ssl", its last two (before a final 'r' or 'R') and ".so". So "zuodbc27" gives
// "libzussl27.so".

#include "foundation/core/posting.h"
#include "foundation/core/status.h"
#include "foundation/errors/error_keeper.h"
#include "foundation/os/path_buffer.h"

namespace zu {

class CryptoLibrary {
 public:
  // Fails for a module name that is too long, or too short to take the characters from.
  ZuStatus deriveName();

  // Binds any mapper that has an initialize(fileName). A configured name, one that is neither null
  // nor empty, is the only one tried. The derived name is first left to the loader's own search and
  // then looked for; only the second attempt leaves an error.
  template <typename Mapper>
  ZuStatus bind(Mapper& mapper, const char* configuredName) const {
    if (configuredName && *configuredName) return mapper.initialize(configuredName);
    bool outOfMemory = false;
    {
      const ScopedErrorList withdrawn;
      if (succeeded(mapper.initialize(name_.text()))) return ZuStatus::Success;
      outOfMemory = withdrawn.list().outOfMemory();
    }
    return outOfMemory ? failOutOfMemory() : mapper.initialize(locate().text());
  }

 private:
  // In the module name's directory if it has one; else in the install directory, or beside this
  // library. The bare name when it is in neither.
  PathBuffer locate() const;

  PathBuffer directory_;
  PathBuffer name_;
};

}  // namespace zu
