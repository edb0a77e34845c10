#include "security/ntlm/negotiate_flags.h"

#include <string_view>

#include "foundation/text/string.h"

namespace zu {
namespace {

struct FlagName {
  NegotiateFlag flag;
  std::u16string_view name;
};

constexpr FlagName kFlagNames[] = {
    {NegotiateFlag::Key56, u"NEGOTIATE_56"},
    {NegotiateFlag::KeyExchange, u"NEGOTIATE_KEY_EXCH"},
    {NegotiateFlag::Key128, u"NEGOTIATE_128"},
    {NegotiateFlag::Version, u"NEGOTIATE_VERSION"},
    {NegotiateFlag::TargetInfo, u"NEGOTIATE_TARGET_INFO"},
    {NegotiateFlag::NonNtSessionKey, u"REQUEST_NON_NT_SESSION_KEY"},
    {NegotiateFlag::Identify, u"NEGOTIATE_IDENTIFY"},
    {NegotiateFlag::ExtendedSessionSecurity, u"NEGOTIATE_EXTENDED_SESSIONSECURITY"},
    {NegotiateFlag::TargetIsServer, u"TARGET_TYPE_SERVER"},
    {NegotiateFlag::TargetIsDomain, u"TARGET_TYPE_DOMAIN"},
    {NegotiateFlag::AlwaysSign, u"NEGOTIATE_ALWAYS_SIGN"},
    {NegotiateFlag::OemWorkstationSupplied, u"NEGOTIATE_OEM_WORKSTATION_SUPPLIED"},
    {NegotiateFlag::OemDomainSupplied, u"NEGOTIATE_OEM_DOMAIN_SUPPLIED"},
    {NegotiateFlag::Anonymous, u"NEGOTIATE_ANONYMOUS"},
    {NegotiateFlag::Ntlm, u"NEGOTIATE_NTLM"},
    {NegotiateFlag::LmKey, u"NEGOTIATE_LM_KEY"},
    {NegotiateFlag::Datagram, u"NEGOTIATE_DATAGRAM"},
    {NegotiateFlag::Seal, u"NEGOTIATE_SEAL"},
    {NegotiateFlag::Sign, u"NEGOTIATE_SIGN"},
    {NegotiateFlag::RequestTarget, u"REQUEST_TARGET"},
    {NegotiateFlag::Oem, u"NEGOTIATE_OEM"},
    {NegotiateFlag::Unicode, u"NEGOTIATE_UNICODE"},
};

}  // namespace

ZuStatus concatNegotiateFlags(NegotiateFlag flags, ZuStringW* text) {
  for (const auto& [flag, name] : kFlagNames) {
    if (!has(flags, flag)) continue;
    ZU_TRY(text->concat(name));
    ZU_TRY(text->concat(u'|'));
  }
  return ZuStatus::Success;
}

}  // namespace zu
