#include "security/ntlm/negotiate_message.h"

#include "foundation/core/posting.h"
#include "security/ntlm/message_format.h"
#include "security/ntlm/negotiate_flags.h"

namespace zu {
namespace {

using enum NegotiateFlag;

constexpr uint32_t kHeaderSize = 40;

// Despite the flags for OEM text, the names are sent in UTF-16.
constexpr NegotiateFlag kFlags = Unicode | Oem | RequestTarget | Sign | Seal | LmKey | Ntlm |
                                 OemDomainSupplied | OemWorkstationSupplied | AlwaysSign |
                                 ExtendedSessionSecurity | Version | Key128 | KeyExchange | Key56;

}  // namespace

ZuStatus NTLMNegotiateMessage::initialize(const char16_t* domain, uint16_t domainLength,
                                          const char16_t* workstation, uint16_t workstationLength) {
  if (!domain) return fail(Message::NtlmDomainMissing);
  if (!workstation) return fail(Message::NtlmWorkstationMissing);
  ZU_TRY(ntlm::copyUpperCase(ntlm::nameOf(domain, domainLength), &domain_));
  return ntlm::copyUpperCase(ntlm::nameOf(workstation, workstationLength), &workstation_);
}

ZuStatus NTLMNegotiateMessage::getBytes(uint8_t* out, uint32_t outMax, uint32_t* outLength) {
  ZU_TRY(ntlm::startMessage(*this, ntlm::MessageType::Negotiate));
  ZU_TRY(writeInt(toNumber(kFlags)));
  ZU_TRY(ntlm::writeFields(
      *this, kHeaderSize,
      {bytesIn<char16_t>(domain_.size()), bytesIn<char16_t>(workstation_.size())}));
  ZU_TRY(ntlm::writeVersion(*this));
  ZU_TRY(writeChars(domain_));
  ZU_TRY(writeChars(workstation_));
  return ntlm::deliver(*this, out, outMax, outLength);
}

}  // namespace zu
