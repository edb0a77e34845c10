// A program that knows nothing of ODBC, and loads a plug-in that does: plugin_host local|deep
// SOURCE.

#include <dlfcn.h>

#include <cstdio>
#include <string_view>

int main(int, char** arguments) {
  const int mode = std::string_view(arguments[1]) == "deep" ? RTLD_DEEPBIND : RTLD_LOCAL;
  void* plugin = dlopen(ZU_PLUGIN, RTLD_NOW | mode);
  if (!plugin) return std::puts(dlerror()), 1;
  const auto run = reinterpret_cast<int (*)(const char*)>(dlsym(plugin, "runStatement"));
  std::printf("missing: %s\n", dlsym(plugin, "noSuchFunction") ? "found" : dlerror());
  return run(arguments[2]);
}
