/* quiet_program NAME...: a program that needs no ODBC and no C++. It says which of the libraries
 * named its process maps. */

#include <stdio.h>
#include <string.h>

int main(int count, char** names) {
  enum { kMostNames = 16 };
  int mapped[kMostNames] = {0};
  if (count > kMostNames) return 2;
  FILE* maps = fopen("/proc/self/maps", "r");
  if (!maps) return perror("maps"), 1;
  for (char line[4096]; fgets(line, sizeof line, maps);) {
    for (int i = 1; i < count; ++i) mapped[i] |= strstr(line, names[i]) != NULL;
  }
  fclose(maps);
  for (int i = 1; i < count; ++i) printf("%s %s\n", names[i], mapped[i] ? "mapped" : "not mapped");
  return 0;
}
