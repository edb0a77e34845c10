#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/core/encoding.h"
#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/status.h"

namespace zu {

// One mode, which says what a word is, and any of the options.
enum class TokenFlag : uint16_t {
  PlainNames = 0,     // letters, digits and '_'
  Words = 1,          // all up to a blank or one of ,()| that stands outside backquotes
  ExtendedNames = 2,  // plain names with '#', '$' and the escaped operators \- \+ \* \/
  DottedNames = 3,    // plain names, and a name that begins with '.' takes further single dots
  PathNames = 4,      // plain names with ':' and '.', which may begin with a digit
  RestOfText = 5,     // all that is left, once a letter has begun it
  OtherExtendedNames = 6,
  ModeMask = 0x0FFF,

  KeepCase = 0x2000,  // otherwise words are put in upper case
  Grow = 0x4000,      // a token that does not fit is handed over in a block of its own
  Truncate = 0x8000,  // a token that does not fit is cut
};

template <>
inline constexpr bool kIsFlagSet<TokenFlag> = true;

// A token that has grown leaves its first byte and a terminator in the caller's buffer, and at this
// offset the unaligned address of its block, which the caller releases with ramFreeC.
inline constexpr size_t kGrownTokenAddressOffset = 2;

// Stores the next token of SQL-like text, terminated, and moves *text past it. The token is empty
// at the end of the text. A quoted string keeps its quotes, with doubled ones inside made single.
// A failure leaves *text where it was.
ZU_API ZuStatus buttoken(char* token, const char** text, TokenFlag flags, size_t size,
                         zuCPType kind);

// Makes room for `need` bytes at the cursor of a block that may still be null, in steps of 512
// bytes. The caller releases the block with ramFreeC. A size beyond 16 bits is out of memory.
ZU_API ZuStatus butxpand(char** buffer, char** cursor, uint16_t* size, uint16_t need);

}  // namespace zu
