/*
 * Gives the default ordering, in which objects compare equal unless a class overrides it.
 */
#include "foundation/core/object.h"

namespace zu {

int ZuObject::compare(const ZuObject*) const { return 0; }

}  // namespace zu
