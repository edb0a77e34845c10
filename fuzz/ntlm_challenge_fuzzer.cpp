// Any challenge is either answered with a whole message, or refused with an error.

#include <vector>

#include "foundation/core/byte_order.h"
#include "foundation/errors/error_keeper.h"
#include "security/ntlm/ntlm_domain.h"
#include "support.h"

namespace zu::fuzz {
namespace {

constexpr size_t kSessionKeyOffsetField = 56;

void answer(const uint8_t* challenge, uint32_t size, bool forceV2) {
  const ScopedErrorList errors;
  ZuMemoryBuffer secret;
  ZuNTLMDomain client;
  require(succeeded(secret.len(1)));
  require(succeeded(client.initialize(&secret, &secret, u"D", 1, u"W", 1, forceV2)));

  std::vector<uint8_t> token(size + 256);
  uint32_t length = 0;
  const ZuStatus status =
      client.getSecurityToken(challenge, size, token.data(), token.size(), &length, nullptr);
  require(failed(status) == (ZuErrorKeeper::getLastError() != nullptr));
  if (failed(status)) return;

  // The session key comes last, so its place depends on every other length.
  require(loadLittleEndian<uint32_t>(&token[kSessionKeyOffsetField]) + sizeof(NtlmKey) == length);
}

}  // namespace
}  // namespace zu::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  for (const bool forceV2 : {false, true}) zu::fuzz::answer(data, size, forceV2);
  return 0;
}
