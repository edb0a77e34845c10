#pragma once

// Labels of dialogs and menus, in the locale's code page. A marker in a label makes the letter
// after it the keyboard accelerator. The catalogue says which characters are markers.

#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// The accelerators in use are a set of 256 bits, by the byte of the lower-case letter.
inline constexpr size_t kAcceleratorSetSize = 32;

inline constexpr size_t kLongestLabel = 255;

// Copies the marker characters, terminated: none when the catalogue names none.
ZU_API void getMenuAccelerator(char* markers);

// The label's marker, or null.
ZU_API const char* findMenuAccelerator(const char* label);

// Adds the label's accelerator, if it has one, to the set.
ZU_API void setAcceleratorKey(uint8_t* used, const char* label);

// Puts the argument, if there is one, in place of the text's first %s, marks the first letter that
// is still free unless one is marked already, and adds that letter to the set. The label is cut to
// kLongestLabel bytes; the text must have room for it, a marker and a terminator.
ZU_API void makeDialogText(uint8_t* used, char* text, const char* argument);

// Whether a setting begins with 1, T or ON, in either case.
ZU_API bool isTrueStr(const char* text);

}  // namespace zu
