#pragma once

#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/status.h"

namespace zu {

class ZuStringW;

// The options that each of the three NTLM messages asks for or offers (MS-NLMP 2.2.2.5).
enum class NegotiateFlag : uint32_t {
  Key56 = 0x80000000,
  KeyExchange = 0x40000000,
  Key128 = 0x20000000,
  Version = 0x02000000,
  TargetInfo = 0x00800000,
  NonNtSessionKey = 0x00400000,
  Identify = 0x00100000,
  ExtendedSessionSecurity = 0x00080000,
  TargetIsServer = 0x00020000,
  TargetIsDomain = 0x00010000,
  AlwaysSign = 0x00008000,
  OemWorkstationSupplied = 0x00002000,
  OemDomainSupplied = 0x00001000,
  Anonymous = 0x00000800,
  Ntlm = 0x00000200,
  LmKey = 0x00000080,
  Datagram = 0x00000040,
  Seal = 0x00000020,
  Sign = 0x00000010,
  RequestTarget = 0x00000004,
  Oem = 0x00000002,
  Unicode = 0x00000001,
};

template <>
inline constexpr bool kIsFlagSet<NegotiateFlag> = true;

// Appends the protocol's name of each flag that is set, highest bit first, and a '|' after each.
ZU_API ZuStatus concatNegotiateFlags(NegotiateFlag flags, ZuStringW* text);

}  // namespace zu
