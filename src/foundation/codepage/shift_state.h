#pragma once

// When a destination fills up in the middle of shifted text, the caller either goes on with the
// rest, which needs the converter's shift state, or turns to another text, which that state would
// garble. So a converter that is interrupted remembers which text it is waiting for.

#include <unicode/ucnv.h>

#include <string_view>

namespace zu {

// Both ignore null and converters without a shift state. A converter to which its owner has given a
// to-Unicode callback of its own, other than that of watchSubstitutions, cannot remember; it keeps
// its state until the owner resets it.
void suspendShiftState(UConverter* converter, std::string_view rest);

// True when the converter was waiting for this text. If it was waiting for another, it is reset.
bool resumeShiftState(UConverter* converter, std::string_view text);

}  // namespace zu
