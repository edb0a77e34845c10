#pragma once

// The hook exports none of the names that it takes over. Instead it points the program's own
// bindings of them at its functions, object by object: the words in which the loader has stored, or
// would store, the driver manager's ODBC functions and the system's symbol lookups. An object that
// defines any of these names is left as it is: the driver manager, a driver, the system's C
// library. So are the libraries that the driver manager was linked with, and the hook itself.

namespace zu {

// Takes over the bindings of the objects loaded since the last call, and of all objects once the
// driver manager has been loaded or an object unloaded. The program finds errno and dlerror() as
// they were.
void rebindNewObjects();

}  // namespace zu
