#include "foundation/core/module_name.h"

namespace zu {

constinit const char* BASEHINST = ZU_MODULE_NAME;
constinit const char* BZUHINST = ZU_MODULE_NAME;

}  // namespace zu
