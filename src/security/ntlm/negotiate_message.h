#pragma once

#include <cstdint>

#include "foundation/core/buffer.h"
#include "foundation/core/export.h"
#include "foundation/core/status.h"
#include "security/ntlm/byte_streams.h"

namespace zu {

// The length of a domain or workstation name that ends at its terminator: -3 in 16 bits.
inline constexpr uint16_t kNtlmTerminatedName = 0xFFFD;

// The client's first message.
class ZU_API NTLMNegotiateMessage : public NTLMByteArrayOutputStream {
 public:
  // Both names are copied in upper case. They may be empty, but not null.
  ZuStatus initialize(const char16_t* domain, uint16_t domainLength, const char16_t* workstation,
                      uint16_t workstationLength);

  // Fails, and copies nothing, when the message does not fit.
  ZuStatus getBytes(uint8_t* out, uint32_t outMax, uint32_t* outLength);

 private:
  SecretBuffer<char16_t> domain_;
  SecretBuffer<char16_t> workstation_;
};

}  // namespace zu
