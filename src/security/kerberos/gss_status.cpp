// The errors that the statuses of GSS-API stand for.

#include <optional>

#include "foundation/core/flags.h"
#include "foundation/core/posting.h"
#include "foundation/errors/message_text.h"
#include "security/kerberos/gss_services.h"

namespace zu {
namespace {

constexpr auto kKerberosErrorBase = static_cast<OM_uint32>(-1765328384);
constexpr OM_uint32 kLastKerberosError = 239;

// The message of a code, where those from `first` to `last` stand for the codes from 1 up.
std::optional<Message> messageOf(OM_uint32 code, Message first, Message last) {
  const uint32_t number = toNumber(first) + code - 1;
  if (number > toNumber(last)) return std::nullopt;
  return static_cast<Message>(number);
}

// For a message that it lacks, the catalogue gives the number.
bool isRealText(const char16_t* text) { return text[0] != 0 && (text[0] < u'0' || text[0] > u'9'); }

ZuStatus failWithMinorStatus(OM_uint32 minor) {
  const OM_uint32 code = minor - kKerberosErrorBase;
  if (code >= 1 && code <= kLastKerberosError) {
    char16_t text[kMessageTextSize];
    winGetString(text, static_cast<Message>(toNumber(Message::FirstKerberosText) + code - 1));
    if (isRealText(text)) return fail(Message::KerberosError, text);
  }
  return fail(Message::GssMinorStatus, minor);
}

}  // namespace

ZuStatus ZuGSServices::mapGSSReturn(OM_uint32 major, OM_uint32 minor) {
  if (major == GSS_S_COMPLETE) return ZuStatus::Success;
  if (const OM_uint32 bits = GSS_CALLING_ERROR(major)) {
    const auto known = messageOf(bits >> GSS_C_CALLING_ERROR_OFFSET, Message::GssInputUnreadable,
                                 Message::GssArgumentMalformed);
    if (known) {
      addError(*known);
    } else {
      addError(Message::GssCallingError) << bits;
    }
  }
  if (const OM_uint32 bits = GSS_ROUTINE_ERROR(major)) {
    const auto known = messageOf(bits >> GSS_C_ROUTINE_ERROR_OFFSET, Message::GssBadMechanism,
                                 Message::GssNotMechanismName);
    if (!known) return fail(Message::GssRoutineError, bits, minor);
    addError(*known);
  }
  return minor != 0 ? failWithMinorStatus(minor) : successIf(!GSS_ERROR(major));
}

}  // namespace zu
