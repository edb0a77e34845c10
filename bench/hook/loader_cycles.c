/* loader_cycles PLUGIN COUNT [OBJECT...]: loads the objects, then times COUNT cycles of loading the
 * plug-in, looking a symbol up in it and unloading it, then COUNT lookups with the handle of a
 * plug-in that stays loaded, and prints the seconds that one of each takes. */

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void) {
  struct timespec time;
  clock_gettime(CLOCK_MONOTONIC, &time);
  return (double)time.tv_sec + (double)time.tv_nsec * 1e-9;
}

int main(int count, char** arguments) {
  if (count < 3) return 2;
  const int rounds = atoi(arguments[2]);
  for (int i = 3; i < count; ++i) {
    if (!dlopen(arguments[i], RTLD_NOW | RTLD_LOCAL)) return puts(dlerror()), 1;
  }
  const double cyclesStart = now();
  for (int round = 0; round < rounds; ++round) {
    void* plugin = dlopen(arguments[1], RTLD_NOW | RTLD_LOCAL);
    if (!plugin || !dlsym(plugin, "pluginValue")) return puts(dlerror()), 1;
    dlclose(plugin);
  }
  const double cycles = now() - cyclesStart;
  void* plugin = dlopen(arguments[1], RTLD_NOW | RTLD_LOCAL);
  if (!plugin) return puts(dlerror()), 1;
  const double lookupsStart = now();
  for (int round = 0; round < rounds; ++round) {
    if (!dlsym(plugin, "pluginValue")) return puts(dlerror()), 1;
  }
  const double lookups = now() - lookupsStart;
  printf("%.12f %.12f\n", cycles / rounds, lookups / rounds);
  return 0;
}
