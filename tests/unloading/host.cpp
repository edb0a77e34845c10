// Loads, uses and unloads a driver again and again, and with it the library.
//
//   unloading_host DRIVER LIBRARY

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

constexpr int kRounds = 100;

// Held here, so that the leak checker reports whatever else a round leaves behind.
void* volatile threadRecords[kRounds];

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "not true: %s\n", what);
  std::_Exit(EXIT_FAILURE);
}

auto openDescriptorCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

template <typename Function>
Function* find(void* driver, const char* name) {
  return reinterpret_cast<Function*>(dlsym(driver, name));
}

void loadUseAndUnload(const char* driverPath, const char* libraryPath, int round) {
  void* driver = dlopen(driverPath, RTLD_NOW);
  if (!driver) require(false, dlerror());
  require(find<bool(bool)>(driver, "useLibrary")(/*closeTrace=*/round % 2 == 0),
          "the driver works");
  threadRecords[round] = find<void*()>(driver, "threadRecords")();
  dlclose(driver);
  require(!dlopen(libraryPath, RTLD_NOW | RTLD_NOLOAD), "the library is gone");
}

bool canFork() {
  const pid_t child = fork();
  if (child == 0) _exit(EXIT_SUCCESS);
  int status = -1;
  return waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

int main(int, char** arguments) {
  const auto descriptors = openDescriptorCount();
  for (int round = 0; round < kRounds; ++round) {
    // The end of a thread and a fork both run whatever handlers the library has left registered.
    std::thread(loadUseAndUnload, arguments[1], arguments[2], round).join();
    require(openDescriptorCount() == descriptors, "no descriptor is left open");
  }
  require(canFork(), "the process can fork");
}
