/* A program that needs no ODBC and no C++: it says which of a few libraries its process maps. */

#include <stdio.h>
#include <string.h>

int main(void) {
  static const char* const kWatched[] = {"zuodbc27.so", "libicuuc", "libstdc++", "libodbc"};
  enum { kCount = sizeof kWatched / sizeof *kWatched };
  int mapped[kCount] = {0};
  FILE* maps = fopen("/proc/self/maps", "r");
  if (!maps) return perror("maps"), 1;
  for (char line[4096]; fgets(line, sizeof line, maps);) {
    for (int i = 0; i < kCount; ++i) mapped[i] |= strstr(line, kWatched[i]) != NULL;
  }
  fclose(maps);
  for (int i = 0; i < kCount; ++i)
    printf("%s %s\n", kWatched[i], mapped[i] ? "mapped" : "not mapped");
  return 0;
}
