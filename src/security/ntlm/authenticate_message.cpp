// The credentials, the flags and the message. The responses are in responses.cpp.

#include "security/ntlm/authenticate_message.h"

#include <unistd.h>

#include "foundation/core/posting.h"
#include "security/ntlm/message_format.h"

namespace zu {
namespace {

using enum NegotiateFlag;

constexpr uint32_t kHeaderSize = 72;
constexpr size_t kMaxV1PasswordLength = 14;

constexpr NegotiateFlag kFlags = Unicode | RequestTarget | Sign | Seal | Ntlm | AlwaysSign |
                                 ExtendedSessionSecurity | TargetInfo | Version | Key128 |
                                 KeyExchange;

enum class Rule { Required, Refused };

struct FlagRule {
  NegotiateFlag flag;
  Rule rule;
  Message whenBroken;
};

constexpr FlagRule kFlagRules[] = {
    {KeyExchange, Rule::Required, Message::NtlmKeyExchangeMissing},
    {Key128, Rule::Required, Message::NtlmStrongKeysMissing},
    {NonNtSessionKey, Rule::Refused, Message::NtlmLanManagerRefused},
    {Identify, Rule::Refused, Message::NtlmIdentifyRefused},
    {ExtendedSessionSecurity, Rule::Required, Message::NtlmSessionSecurityMissing},
    {Anonymous, Rule::Refused, Message::NtlmAnonymousRefused},
    {LmKey, Rule::Refused, Message::NtlmLanManagerRefused},
};

ZuStatus encipher(const ZuMemoryBuffer& plain, const uint8_t* key, ZuMemoryBuffer* holder) {
  return holder->set(plain.data(), static_cast<int32_t>(plain.length()), key);
}

}  // namespace

ZuStatus NTLMAuthenticateMessage::initialize(const ZuMemoryBuffer* user,
                                             const ZuMemoryBuffer* password, const char16_t* domain,
                                             uint16_t domainLength, const char16_t* workstation,
                                             uint16_t workstationLength, bool forceV2) {
  library_ = nullptr;
  answered_ = false;
  ZU_TRY(binder_.initialize());
  ZU_TRY(domain_.assign(ntlm::nameOf(domain, domainLength)));
  ZU_TRY(workstation_.assign(ntlm::nameOf(workstation, workstationLength)));
  if (!user || user->view().empty()) return fail(Message::NtlmUserMissing);
  if (!password || password->view().empty()) return fail(Message::NtlmPasswordMissing);

  if (getentropy(holderKey_.data(), holderKey_.size()) != 0) {
    return fail(Message::CryptoCallFailed, "getentropy");
  }
  ZU_TRY(encipher(*user, holderKey_.data(), &user_));
  ZU_TRY(encipher(*password, holderKey_.data(), &password_));
  useV1_ = password->length() <= kMaxV1PasswordLength && !forceV2;
  library_ = binder_.getCipherMapper();
  return ZuStatus::Success;
}

ZuStatus NTLMAuthenticateMessage::setChallengeMessage(const NTLMChallengeMessage* challenge) {
  challenge_ = nullptr;
  answered_ = false;
  if (!challenge) return fail(Message::NtlmNotAChallenge);
  ZU_TRY(getFlags(challenge->flags()));
  challenge_ = challenge;
  return ZuStatus::Success;
}

ZuStatus NTLMAuthenticateMessage::getFlags(NegotiateFlag offered) {
  for (const auto& [flag, rule, whenBroken] : kFlagRules) {
    if (has(offered, flag) != (rule == Rule::Required)) return fail(whenBroken);
  }
  flags_ = kFlags | (offered & Key56);
  return ZuStatus::Success;
}

ZuStatus NTLMAuthenticateMessage::getBytes(uint8_t* out, uint32_t outMax, uint32_t* outLength) {
  if (!answered_) return fail(Message::NtlmNotAChallenge);
  ZuMemoryBuffer user;
  ZU_TRY(user.init(&user_, holderKey_.data()));

  ZU_TRY(ntlm::startMessage(*this, ntlm::MessageType::Authenticate));
  ZU_TRY(ntlm::writeFields(*this, kHeaderSize,
                           {lmResponse_.bytes().size(), ntResponse_.bytes().size(),
                            bytesIn<char16_t>(domain_.size()), bytesIn<char16_t>(user.length()),
                            bytesIn<char16_t>(workstation_.size()), encipheredSessionKey_.size()}));
  ZU_TRY(writeInt(toNumber(flags_)));
  ZU_TRY(ntlm::writeVersion(*this));

  ZU_TRY(writeBytes(lmResponse_.bytes()));
  ZU_TRY(writeBytes(ntResponse_.bytes()));
  ZU_TRY(writeChars(domain_));
  ZU_TRY(writeChars(user.view()));
  ZU_TRY(writeChars(workstation_));
  ZU_TRY(writeBytes(encipheredSessionKey_));
  return ntlm::deliver(*this, out, outMax, outLength);
}

}  // namespace zu
