/* loader_threads PLUGIN ROUNDS: one thread loads and unloads the plug-in, while others look a
 * symbol up with an explicit handle as fast as it can. The plug-in's destructor tells the program
 * where it runs, which must be on the thread that unloads it, inside its dlclose. */

#include <dlfcn.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

static pthread_t loader;
static atomic_bool closing = 0;
static atomic_bool done = 0;
static atomic_int inPlace = 0;
static atomic_int elsewhere = 0;

/* Called by the plug-in's destructor. */
void noteDestructor(void) {
  if (closing && pthread_equal(pthread_self(), loader)) {
    ++inPlace;
  } else {
    ++elsewhere;
  }
}

/* Called by a plug-in's constructor. */
void lookUpOnce(void) {
  void* library = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!library || !dlsym(library, "getpid")) abort();
  dlclose(library);
}

static void* lookUp(void* unused) {
  (void)unused;
  void* library = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
  while (!done) {
    if (!dlsym(library, "getpid")) abort();
  }
  return NULL;
}

int main(int count, char** arguments) {
  if (count != 3) return 2;
  const int rounds = atoi(arguments[2]);
  loader = pthread_self();
  pthread_t others[3];
  for (int i = 0; i < 3; ++i) pthread_create(&others[i], NULL, lookUp, NULL);
  for (int round = 0; round < rounds; ++round) {
    void* plugin = dlopen(arguments[1], RTLD_NOW | RTLD_LOCAL);
    if (!plugin || !dlsym(plugin, "pluginValue")) return puts(dlerror()), 1;
    closing = 1;
    dlclose(plugin);
    closing = 0;
  }
  done = 1;
  for (int i = 0; i < 3; ++i) pthread_join(others[i], NULL);
  printf("rounds %d, destructors in their dlclose %d, elsewhere %d\n", rounds, inPlace, elsewhere);
  return 0;
}
