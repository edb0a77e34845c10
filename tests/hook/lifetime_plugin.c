/* A plug-in that tells its host, if the host wants to know, when its destructor runs. Built with
 * ZU_LOOKS_UP_WHEN_LOADED, its constructor looks a symbol up with an explicit handle, under the
 * loader's lock, itself and through its host. */

#include <dlfcn.h>
#include <stdlib.h>

int pluginValue = 42;

#ifdef ZU_LOOKS_UP_WHEN_LOADED
__attribute__((constructor)) static void lookUpWhenLoaded(void) {
  void* library = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!library || !dlsym(library, "getpid")) abort();
  dlclose(library);
  void (*hostLookUp)(void) = __extension__(void (*)(void)) dlsym(RTLD_DEFAULT, "lookUpOnce");
  if (hostLookUp) hostLookUp();
}
#endif

__attribute__((destructor)) static void tellHost(void) {
  void (*note)(void) = __extension__(void (*)(void)) dlsym(RTLD_DEFAULT, "noteDestructor");
  if (note) note();
}
