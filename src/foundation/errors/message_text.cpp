/*
 * Reads a message's text from the catalogue into a buffer of kMessageTextSize units, in 16-bit or
 * 8-bit form.
 */
#include "foundation/errors/message_text.h"

#include "foundation/core/flags.h"
#include "foundation/core/module_name.h"
#include "foundation/os/catalogue.h"

namespace zu {
namespace {

// LoadStringW() can return 0 without writing, so the terminator is set here.
template <typename Unit>
uint32_t emptyIfMissing(Unit* buffer, int length) {
  if (length > 0) return static_cast<uint32_t>(length);
  buffer[0] = 0;
  return 0;
}

}  // namespace

uint32_t winGetString(char16_t* buffer, Message number) {
  return emptyIfMissing(buffer, LoadStringW(BZUHINST, toNumber(number), buffer, kMessageTextSize));
}

uint32_t winGetString(char* buffer, Message number) {
  return emptyIfMissing(buffer, LoadString(BZUHINST, toNumber(number), buffer, kMessageTextSize));
}

}  // namespace zu
