#pragma once

// The hook links no library, so that it brings none into a process: not even a C library of its own
// into the loader's namespace for it. The few functions of the system that it calls are the
// program's own, taken from the program's C library once the loader has relocated it. Until then
// all of them are null.

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

namespace zu {

struct System {
  long (*syscall)(long number, ...);
  int* (*errnoLocation)();
  int (*pageSize)();
  void* (*malloc)(size_t size);
  void (*free)(void* memory);
  void* (*dlmopen)(Lmid_t space, const char* file, int mode);
  void* (*dlsym)(void* handle, const char* name);
  char* (*dlerror)();
  int (*dladdr)(const void* address, Dl_info* info);
  int (*setCancelState)(int state, int* old);
};

// The functions, once bindSystem has found them.
const System& systemFunctions();

// Whether the object is the C library, of which the hook takes its functions.
bool isSystemLibrary(const link_map& object);

// Takes the functions from the C library of the program. The loader has relocated it.
void bindSystem(const link_map& library);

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
