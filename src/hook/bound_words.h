#pragma once

// The words of an object's global offset table and data that the loader has filled with the
// address of one of the driver manager's ODBC functions. They are pointed at the hook's functions
// in their place, whatever the protection of their page, which stays as it was.

#include <link.h>

namespace zu {

// The object has been relocated, and stays mapped while this runs.
void takeOverBoundWords(const link_map& object);

}  // namespace zu
