#pragma once

// What the program's dlsym and dlvsym give where the hook has taken them over: the hook's function
// where the system's would give the driver manager's ODBC function, and the system's answer
// otherwise. An explicit handle is a moment at which the program may reach objects that it has
// just loaded, so their bindings are taken over first.

namespace zu {

// The hook's function, or null where the system's lookup is to answer. The caller is the address
// that the program's call returns to.
void* hookedSymbol(void* handle, const char* name, const char* version, void* caller);

// True while the calling thread is in a function of the driver manager that the hook called. Its
// lookups, and its drivers', are its own.
bool isInsideDriverManager();

}  // namespace zu
