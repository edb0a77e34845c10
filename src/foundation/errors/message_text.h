#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/message.h"

namespace zu {

// The units that a buffer for a message's text must have.
inline constexpr uint32_t kMessageTextSize = 1024;

// Fetch the catalogue's text of a message, terminated, and give its length. Without a catalogue, or
// when it lacks the message, the text is the message's number.
ZU_API uint32_t winGetString(char16_t* buffer, Message number);
ZU_API uint32_t winGetString(char* buffer, Message number);

}  // namespace zu
