#pragma once

// What the three NTLM messages have in common. Each is a header of a fixed size, whose fields give
// the size and the offset of the payloads that follow it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/status.h"
#include "security/ntlm/byte_streams.h"

namespace zu::ntlm {

enum class MessageType : uint32_t { Negotiate = 1, Challenge = 2, Authenticate = 3 };

// In a message it is followed by a zero byte.
inline constexpr std::string_view kSignature = "NTLMSSP";
inline constexpr uint8_t kRevision = 15;

// Empties the stream, and writes the signature and the type.
ZuStatus startMessage(NTLMByteArrayOutputStream& stream, MessageType type);

// The fields of payloads that follow the header in this order. Their sizes are in bytes, and one
// that does not fit 16 bits is refused.
ZuStatus writeFields(NTLMByteArrayOutputStream& stream, uint32_t headerSize,
                     std::initializer_list<size_t> sizes);

ZuStatus writeVersion(NTLMByteArrayOutputStream& stream);

// Copies out the whole message, or fails.
ZuStatus deliver(const NTLMByteArrayOutputStream& stream, uint8_t* out, uint32_t outMax,
                 uint32_t* outLength);

// A name as a caller gives it; null is empty.
std::u16string_view nameOf(const char16_t* text, uint16_t length);

// By ICU's default locale. Where ICU fails, the copy is unchanged.
ZuStatus copyUpperCase(std::u16string_view text, SecretBuffer<char16_t>* copy);

}  // namespace zu::ntlm
