#pragma once

// The driver manager, as the loader maps it. Before anything can bind to it, the hook points its
// ODBC functions at the hook's own: in the symbol table through which every binding of them is
// made, by the program or by anyone else, lazily, at once, in the global offset table or in data,
// or by a lookup. The driver manager's own functions are kept for the hook's to call.
//
// So the loader does all the binding, in its own scope and order: a program that defines an ODBC
// function of its own keeps it. The hook's functions tell the program's calls from those that the
// driver manager and its drivers make among themselves by whether the thread is inside the driver
// manager already (hooked.h).

#include <link.h>

namespace zu {

// Whether the object is the driver manager, now taken over. Only the first one is.
bool takeOverDriverManager(const link_map& object);

// The driver manager is about to be unmapped.
void forgetDriverManager();

}  // namespace zu
