#pragma once

#include "foundation/config/ini_edit.h"
#include "foundation/core/status.h"

namespace zu {

// Reads the file, makes the change and replaces the file, all under its write lock, so that no
// other writer's change is lost. A failure leaves the file as it was.
ZuStatus rewriteIniFile(const char* path, const IniEdit& edit);

}  // namespace zu
