#include "security/ntlm/challenge_message.h"

#include <algorithm>

#include "foundation/core/posting.h"
#include "security/ntlm/message_format.h"

namespace zu {
namespace {

constexpr int32_t kReservedSize = 8;
constexpr int32_t kVersionSizeBeforeRevision = 7;

enum class Attribute : uint16_t {
  EndOfList = 0,
  NetBiosComputerName = 1,
  NetBiosDomainName = 2,
  DnsComputerName = 3,
  DnsDomainName = 4,
  DnsTreeName = 5,
  Flags = 6,
  Timestamp = 7,
  SingleHost = 8,
  TargetName = 9,
  ChannelBindings = 10,
};

ZuStatus checkAttribute(Attribute attribute, uint16_t size) {
  if (attribute == Attribute::SingleHost) return fail(Message::NtlmSingleHostRefused);
  if (attribute > Attribute::ChannelBindings) {
    return fail(Message::NtlmUnknownAttribute, uint32_t{toNumber(attribute)});
  }
  const bool isCut = (attribute == Attribute::Flags && size < sizeof(uint32_t)) ||
                     (attribute == Attribute::Timestamp && size < sizeof(uint64_t));
  return isCut ? fail(Message::NtlmMessageTooShort) : ZuStatus::Success;
}

}  // namespace

ZuStatus NTLMChallengeMessage::parseBytes(const uint8_t* message, uint32_t length) {
  borrow({message, message ? length : 0});
  flags_ = {};
  targetInformation_.clear();

  Field name;
  Field information;
  uint32_t flags = 0;
  ZU_TRY(readSignatureAndType());
  ZU_TRY(readField(&name));
  ZU_TRY(readInt(&flags));
  ZU_TRY(readBytes(serverChallenge_.data(), sizeof serverChallenge_));
  ZU_TRY(skip(kReservedSize));
  ZU_TRY(readField(&information));
  ZU_TRY(readVersion());

  ZU_TRY(readTargetName(name));
  if (has(NegotiateFlag{flags}, NegotiateFlag::TargetInfo)) {
    ZU_TRY(readTargetInformation(information));
  }
  flags_ = NegotiateFlag{flags};
  return ZuStatus::Success;
}

ZuStatus NTLMChallengeMessage::parseAttributeValuePairs(uint32_t offset) {
  ZU_TRY(setCurrentPosition(offset));
  while (true) {
    uint16_t id = 0;
    uint16_t size = 0;
    std::span<const uint8_t> value;
    ZU_TRY(readShort(&id));
    ZU_TRY(readShort(&size));
    if (Attribute{id} == Attribute::EndOfList) return ZuStatus::Success;
    ZU_TRY(checkAttribute(Attribute{id}, size));
    ZU_TRY(take(size, &value));
  }
}

ZuStatus NTLMChallengeMessage::readSignatureAndType() {
  std::span<const uint8_t> signature;
  ZU_TRY(take(ntlm::kSignature.size() + 1, &signature));
  if (!std::ranges::equal(signature.first(ntlm::kSignature.size()), ntlm::kSignature)) {
    return fail(Message::NtlmNotAChallenge);
  }
  uint32_t type = 0;
  ZU_TRY(readInt(&type));
  if (type != toNumber(ntlm::MessageType::Challenge)) return fail(Message::NtlmNotAChallenge);
  return ZuStatus::Success;
}

ZuStatus NTLMChallengeMessage::readField(Field* field) {
  ZU_TRY(readShort(&field->size));
  ZU_TRY(skip(sizeof field->size));  // the maximum size
  return readInt(&field->offset);
}

ZuStatus NTLMChallengeMessage::readVersion() {
  uint8_t revision = 0;
  ZU_TRY(skip(kVersionSizeBeforeRevision));
  ZU_TRY(readByte(&revision));
  return revision == ntlm::kRevision ? ZuStatus::Success : fail(Message::NtlmNotAChallenge);
}

ZuStatus NTLMChallengeMessage::readTargetName(Field field) {
  const uint16_t length = field.size / sizeof(char16_t);
  ZU_TRY(setCurrentPosition(field.offset));
  ZU_TRY(targetName_.resize(length));
  return readChars(targetName_.data(), length);
}

ZuStatus NTLMChallengeMessage::readTargetInformation(Field field) {
  std::span<const uint8_t> attributes;
  ZU_TRY(setCurrentPosition(field.offset));
  ZU_TRY(take(field.size, &attributes));
  ZU_TRY(targetInformation_.assign(attributes));
  return parseAttributeValuePairs(field.offset);
}

}  // namespace zu
