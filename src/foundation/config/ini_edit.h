#pragma once

#include <string_view>

#include "foundation/core/buffer.h"
#include "foundation/core/status.h"

namespace zu {

// One change to an initialisation file. The texts are borrowed.
struct IniEdit {
  const char* section;
  const char* key;    // null removes the section
  const char* value;  // null removes the key

  // Refuses what would be read back as another key or section, or not at all: a line break
  // anywhere, a ']' in the section, and a key that holds '=', begins with '[', ';' or '#', or has
  // blanks at either end.
  ZuStatus check() const;

  // Appends the changed text to the result. All other lines stay as they are.
  ZuStatus apply(std::string_view text, SecretBuffer<char>& result) const;
};

}  // namespace zu
