#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "security/ntlm/byte_streams.h"
#include "security/ntlm/negotiate_flags.h"

namespace zu {

// The random bytes that the server, and then the client, add to an exchange.
using NtlmNonce = std::array<uint8_t, 8>;

// The server's message. No length or offset in it is trusted.
class ZU_API NTLMChallengeMessage : public NTLMByteArrayInputStream {
 public:
  // The stream borrows the message, but all that the getters give is copied. After a failure they
  // give no flags, so that nothing answers the message.
  ZuStatus parseBytes(const uint8_t* message, uint32_t length);

  // Checks the list of attributes that starts at the offset. Their values are not kept.
  ZuStatus parseAttributeValuePairs(uint32_t offset);

  NegotiateFlag flags() const { return flags_; }
  const NtlmNonce& serverChallenge() const { return serverChallenge_; }
  std::u16string_view targetName() const { return {targetName_.data(), targetName_.size()}; }

  // The attributes as they were sent; empty unless the flags announce them.
  std::span<const uint8_t> targetInformation() const { return targetInformation_; }

 private:
  // Where a payload lies.
  struct Field {
    uint16_t size = 0;
    uint32_t offset = 0;
  };

  ZuStatus readSignatureAndType();
  ZuStatus readField(Field* field);
  ZuStatus readVersion();
  ZuStatus readTargetName(Field field);
  ZuStatus readTargetInformation(Field field);

  NegotiateFlag flags_{};
  NtlmNonce serverChallenge_{};
  Buffer<char16_t> targetName_;
  Buffer<uint8_t> targetInformation_;
};

}  // namespace zu
