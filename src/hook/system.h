#pragma once

// The hook links no library, so that it brings none into a process: not even a C library of its own
// into the loader's namespace for it. The few functions of the system that it calls are the
// program's own, taken from the program's C library when they are first needed, on a call of the
// program's, by which time the loader has relocated it.

#include <dlfcn.h>
#include <link.h>

namespace zu {

struct System {
  int* (*errnoLocation)();
  void* (*dlmopen)(Lmid_t space, const char* file, int mode);
  void* (*dlsym)(void* handle, const char* name);
  char* (*dlerror)();
  int (*dladdr)(const void* address, Dl_info* info);
  int (*setCancelState)(int state, int* old);
};

// Null where the program has no C library that the hook knows.
const System& systemFunctions();

// Notes the program's C library, if this is it, as the loader maps it.
void noteSystemLibrary(const link_map& object);

// Keeps the program's errno, which the system's functions may set, as it was.
class KeepingErrno {
 public:
  KeepingErrno();
  ~KeepingErrno();
  KeepingErrno(const KeepingErrno&) = delete;
  KeepingErrno& operator=(const KeepingErrno&) = delete;

 private:
  int* errno_;
  int saved_;
};

}  // namespace zu
