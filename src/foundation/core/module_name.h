#pragma once

#include "foundation/core/export.h"

namespace zu {

// The library's own file name without its extension: a build setting.
extern ZU_API const char* BASEHINST;

// The module that messages are looked up for, and after which the crypto library is named. It
// starts as BASEHINST.
extern ZU_API const char* BZUHINST;

}  // namespace zu
