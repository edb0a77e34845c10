#include "foundation/core/critical_section.h"

namespace zu {

constinit ZuCriticalSection RAM_LOCK;

void zuDisableStaticCriticalSections() {}

}  // namespace zu
