/* calls_host local|lazy PLUGIN [FOLDER]: loads every file of FOLDER, then the plug-in, locally and
 * bound at once or globally and bound lazily, and runs its calls. Built with ZU_OWN_EXEC_DIRECT,
 * the program defines an SQLExecDirect of its own, which a lazily bound plug-in finds first. */

#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#ifdef ZU_OWN_EXEC_DIRECT
#include <sql.h>

SQLRETURN SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  (void)statement;
  (void)length;
  printf("the program's own SQLExecDirect: %s\n", (const char*)text);
  return SQL_SUCCESS;
}
#endif

static int loadFolder(const char* path) {
  DIR* folder = opendir(path);
  if (!folder) return perror(path), 0;
  int count = 0;
  char name[4096];
  for (struct dirent* entry; (entry = readdir(folder));) {
    if (entry->d_name[0] == '.') continue;
    snprintf(name, sizeof name, "%s/%s", path, entry->d_name);
    if (!dlopen(name, RTLD_NOW | RTLD_LOCAL)) return puts(dlerror()), 0;
    ++count;
  }
  closedir(folder);
  printf("loaded %d objects\n", count);
  return 1;
}

int main(int count, char** arguments) {
  if (count > 3 && !loadFolder(arguments[3])) return 1;
  const int lazy = strcmp(arguments[1], "lazy") == 0;
  void* plugin = dlopen(arguments[2], lazy ? RTLD_LAZY | RTLD_GLOBAL : RTLD_NOW | RTLD_LOCAL);
  if (!plugin) return puts(dlerror()), 1;
  int (*run)(void) = __extension__(int (*)(void)) dlsym(plugin, "runCalls");
  return run ? run() : (puts(dlerror()), 1);
}
