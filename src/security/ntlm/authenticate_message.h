#pragma once

#include <cstdint>
#include <span>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "foundation/secrets/des.h"
#include "foundation/secrets/memory_buffer.h"
#include "foundation/secrets/secret_array.h"
#include "security/ciphers/block_ciphers.h"
#include "security/ntlm/byte_streams.h"
#include "security/ntlm/challenge_message.h"
#include "security/ntlm/negotiate_flags.h"

namespace zu {

// A hash, a digest or a session key.
using NtlmKey = SecretArray<uint8_t, 16>;

// The client's answer to a challenge. The calls come in the order in which they are declared; for
// another challenge, from setChallengeMessage again. The names of the steps are those of MS-NLMP.
class ZU_API NTLMAuthenticateMessage : public NTLMByteArrayOutputStream {
 public:
  // Binds the crypto library. The holders are plain ones, of which it keeps enciphered copies. A
  // password of up to 14 characters is answered for with NTLMv1, unless version 2 is forced.
  ZuStatus initialize(const ZuMemoryBuffer* user, const ZuMemoryBuffer* password,
                      const char16_t* domain, uint16_t domainLength, const char16_t* workstation,
                      uint16_t workstationLength, bool forceV2);

  // Refuses a challenge whose flags are too weak. It is borrowed until the responses are computed.
  ZuStatus setChallengeMessage(const NTLMChallengeMessage* challenge);

  ZuStatus computeNTLMResponse();

  // Fails, and copies nothing, when the message does not fit.
  ZuStatus getBytes(uint8_t* out, uint32_t outMax, uint32_t* outLength);

  // The hashes of the password that the two versions start from.
  ZuStatus NTOWFv1(NtlmKey* hash) const;
  ZuStatus NTOWFv2(NtlmKey* hash) const;

  // Spreads seven bytes over the eight of a DES key, with odd parity.
  static void getDESKey(const uint8_t* bytes, uint8_t* key);

 private:
  using Bytes = std::span<const uint8_t>;
  using Stream = NTLMByteArrayOutputStream;

  ZuStatus getFlags(NegotiateFlag offered);

  // Each version writes both responses, and gives the key that the session key is sent under.
  ZuStatus computeNTLM1Response(const NtlmNonce& clientChallenge, NtlmKey* exchangeKey);
  ZuStatus computeExtendedResponse1(const NtlmKey& hash, const NtlmNonce& clientChallenge);
  ZuStatus computeResponse1(const NtlmKey& hash, const uint8_t* block);

  ZuStatus computeNTLM2Response(const NtlmNonce& clientChallenge, NtlmKey* exchangeKey);
  ZuStatus computeResponse2(const NtlmKey& hash, Bytes clientData, Stream* response) const;
  ZuStatus getTemp(const NtlmNonce& clientChallenge, Stream* temp) const;

  AESwCBCEncryptor binder_;                      // serves only to bind the crypto library
  const ZuCipherCallMapper* library_ = nullptr;  // the binder's, once all is initialised

  SecretArray<uint8_t, kDesKeySize> holderKey_;
  ZuMemoryBuffer user_;
  ZuMemoryBuffer password_;
  Buffer<char16_t> domain_;
  Buffer<char16_t> workstation_;
  bool useV1_ = true;

  const NTLMChallengeMessage* challenge_ = nullptr;
  NegotiateFlag flags_{};
  Stream lmResponse_;
  Stream ntResponse_;
  NtlmKey encipheredSessionKey_;
  bool answered_ = false;
};

}  // namespace zu
