#pragma once

// What the hook makes of each object in the program's namespace, decided when the loader maps it
// and kept in the loader's cookie for it:
// - the driver manager, whose ODBC functions the hook stands in front of;
// - the driver manager's own: the drivers that it loads, the libraries that it was linked with,
//   and any library that defines a connect function, which makes it a driver. Their bindings stay
//   as the loader makes them, so that the driver manager and its drivers keep their calls among
//   themselves;
// - the program's: everything else, the tracer library included. Where one of these binds an ODBC
//   function to the driver manager's, the hook's function takes its place.
//
// The loader asks the hook for each binding through the procedure linkage table, as it makes it,
// and for each lookup. The words of the global offset table and of data, which it fills without
// asking, are looked at once the object is relocated: those of the objects that the program
// started with before any of them runs, and those of an object loaded later once the program
// looks up a symbol of it or of a later one, or loads or unloads another.

#include <link.h>

#include <cstdint>

namespace zu {

// Takes in an object that the loader has mapped, and gives the audit flags for it.
unsigned admitObject(const link_map& object, bool atStart, bool byDriverManager, uintptr_t* cookie);

// An object is about to be unmapped.
void dismissObject(uintptr_t cookie);

// Whether the binding of a symbol, from one object to another, is to be the hook's.
bool takesOver(uintptr_t from, uintptr_t to);

// The objects that the program started with are relocated, and none has run.
void startProgram();

// The loader starts to load or to unload objects: all that it loaded before are relocated.
void loaderBusy(bool loading);

// A symbol of the object has been looked up, so it and all that were loaded with or before it are
// relocated, and the program may run their code.
void objectLookedUp(uintptr_t cookie);

}  // namespace zu
