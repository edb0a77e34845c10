#include "hook/driver_manager.h"

#include <dlfcn.h>
#include <pthread.h>

#include "tracer/options.h"

namespace zu {
namespace {

constinit pthread_once_t connected = PTHREAD_ONCE_INIT;
constinit void* library = nullptr;

// By its name, because RTLD_NEXT does not see a library that only a plug-in has loaded. This waits
// for the first call, which may come before the hook's own initialisers have run.
void connectToDriverManager() {
  library = dlopen("libodbc.so.2", RTLD_NOW);
  nkSetAppUnicodeType(SQL_NK_CP_UTF16);
}

}  // namespace

void* findInDriverManager(const char* name) {
  pthread_once(&connected, connectToDriverManager);
  return library ? dlsym(library, name) : nullptr;
}

}  // namespace zu
