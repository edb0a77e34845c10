// Any file either gives keys that are in it, or is refused with an error.

#include <algorithm>
#include <array>
#include <span>

#include "foundation/errors/error_keeper.h"
#include "security/kerberos/credential_cache.h"
#include "support.h"

namespace zu::fuzz {
namespace {

using Key = std::array<uint8_t, ZuCredCache::kKeySize>;

// An error must be posted exactly when the operation fails. A failure must also leave the key as
// it was initialised here, and a success must give bytes that stand in the file as one unbroken
// run.
template <typename Operation>
void takeKey(std::span<const uint8_t> file, Operation operation) {
  const ScopedErrorList errors;
  Key key{};
  const ZuStatus status = operation(key.data());
  require(failed(status) == (ZuErrorKeeper::getLastError() != nullptr));
  require(failed(status)
              ? key == Key{}
              : std::search(file.begin(), file.end(), key.begin(), key.end()) != file.end());
}

void readCache(std::span<const uint8_t> contents) {
  const MemoryFile file(contents.data(), contents.size());
  ZuCredCache cache;
  // Opening must succeed whatever the contents are, so a malformed file may be refused only by the
  // lookups below.
  require(succeeded(cache.init(file.path())));

  // These buffers are small, so that long names and tickets in the file meet the limits passed
  // with them.
  char realm[8];
  char name[8];
  uint8_t ticket[8];
  uint8_t times[ZuCredCache::kTimesSize];
  takeKey(contents, [&](uint8_t* key) {
    return cache.getTicketGrantingTicket(realm, sizeof realm, nullptr, name, sizeof name, nullptr,
                                         ticket, sizeof ticket, nullptr, key, times);
  });
  for (const uint32_t type : {0, 3}) {
    takeKey(contents,
            [&](uint8_t* key) { return cache.getSessionKey("db", 2, "h", 1, type, key, times); });
  }
}

}  // namespace
}  // namespace zu::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zu::fuzz::readCache({data, size});
  return 0;
}
