#pragma once

// What puts a program under the hook of this build.

#include <dlfcn.h>

#include <string>
#include <string_view>
#include <vector>

namespace zu::test {

// The hook is the loader's auditor. The tracer of a build with a sanitizer needs that sanitizer's
// run time loaded before all else, as this process has it. Under an auditor the loader gives the
// program's libraries their thread-local data from its reserve, as it gives them to a library
// loaded later, and a run time of the sanitizers needs more than the reserve has by default.
inline std::vector<std::string> hookSwitch() {
  std::vector<std::string> environment = {"LD_AUDIT=" ZU_BUILD_DIR "/lib/libzuodbchook.so"};
  for (const char* symbol : {"__asan_init", "__tsan_init"}) {
    Dl_info runTime{};
    if (dladdr(dlsym(RTLD_DEFAULT, symbol), &runTime) &&
        std::string_view(runTime.dli_fname).find("san.so") != std::string_view::npos) {
      environment.push_back(std::string("LD_PRELOAD=") + runTime.dli_fname);
      environment.push_back("GLIBC_TUNABLES=glibc.rtld.optional_static_tls=1048576");
    }
  }
  return environment;
}

}  // namespace zu::test
