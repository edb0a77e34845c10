#include "security/ntlm/message_format.h"

#include <unicode/ustring.h>

#include "foundation/core/flags.h"
#include "foundation/core/posting.h"
#include "security/ntlm/negotiate_message.h"

namespace zu::ntlm {
namespace {

constexpr uint32_t kInitialStreamSize = 32768;

// The version of Windows that the client claims to be.
constexpr uint8_t kMajorVersion = 5;
constexpr uint8_t kMinorVersion = 1;
constexpr uint16_t kBuild = 2600;

// In upper case a unit can become so many.
constexpr uint64_t kMaxCaseExpansion = 3;

}  // namespace

ZuStatus startMessage(NTLMByteArrayOutputStream& stream, MessageType type) {
  ZU_TRY(stream.reset(kInitialStreamSize));
  for (const char character : kSignature) ZU_TRY(stream.writeByte(character));
  ZU_TRY(stream.writeByte(0));
  return stream.writeInt(toNumber(type));
}

ZuStatus writeFields(NTLMByteArrayOutputStream& stream, uint32_t headerSize,
                     std::initializer_list<size_t> sizes) {
  uint32_t offset = headerSize;
  for (const size_t size : sizes) {
    if (size > UINT16_MAX) return fail(Message::NtlmFieldTooLong);
    const auto length = static_cast<uint16_t>(size);
    ZU_TRY(stream.writeShort(length));
    ZU_TRY(stream.writeShort(length));  // as the maximum length
    ZU_TRY(stream.writeInt(offset));
    offset += length;
  }
  return ZuStatus::Success;
}

ZuStatus writeVersion(NTLMByteArrayOutputStream& stream) {
  constexpr uint8_t kReservedAndRevision[] = {0, 0, 0, kRevision};
  ZU_TRY(stream.writeByte(kMajorVersion));
  ZU_TRY(stream.writeByte(kMinorVersion));
  ZU_TRY(stream.writeShort(kBuild));
  return stream.writeBytes(kReservedAndRevision);
}

ZuStatus deliver(const NTLMByteArrayOutputStream& stream, uint8_t* out, uint32_t outMax,
                 uint32_t* outLength) {
  if (!out || stream.bytes().size() > outMax) return fail(Message::SecurityTokenTooLong);
  const uint32_t length = stream.dumpBytes(out, outMax);
  if (outLength) *outLength = length;
  return ZuStatus::Success;
}

std::u16string_view nameOf(const char16_t* text, uint16_t length) {
  if (!text) return {};
  return length == kNtlmTerminatedName ? text : std::u16string_view(text, length);
}

ZuStatus copyUpperCase(std::u16string_view text, SecretBuffer<char16_t>* copy) {
  ZU_TRY(copy->resize(text.size() * kMaxCaseExpansion));
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = u_strToUpper(copy->data(), static_cast<int32_t>(copy->size()), text.data(),
                                      static_cast<int32_t>(text.size()), nullptr, &error);
  if (U_FAILURE(error)) return copy->assign(text);
  copy->truncate(length);
  return ZuStatus::Success;
}

}  // namespace zu::ntlm
