#include "hook/tracer_library.h"

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <string_view>

#include "hook/system.h"

namespace zu {
namespace {

enum class State { Unknown, Loaded, Missing };

constexpr int16_t kUtf16 = 1;  // the text behind the hook's wide arguments

constinit TracerLibrary library{};
constinit std::atomic<State> state = State::Unknown;

// The tracer's file, in the hook's folder. Empty if the hook cannot tell where it is.
bool findTracerFile(char (&path)[4096]) {
  Dl_info hook{};
  if (!systemFunctions().dladdr(reinterpret_cast<const void*>(&tracerLibrary), &hook) ||
      !hook.dli_fname) {
    return false;
  }
  const std::string_view own = hook.dli_fname;
  const size_t folder = own.rfind('/') + 1;
  constexpr std::string_view kTracer = ZU_TRACER_FILE;
  if (folder + kTracer.size() >= sizeof path) return false;
  std::memcpy(path, own.data(), folder);
  std::memcpy(path + folder, kTracer.data(), kTracer.size());
  path[folder + kTracer.size()] = '\0';
  return true;
}

template <typename Function>
bool take(void* handle, Function& function, const char* name) {
  function = reinterpret_cast<Function>(systemFunctions().dlsym(handle, name));
  return function != nullptr;
}

bool loadWithoutCancelling() {
  char path[4096];
  if (!findTracerFile(path)) return false;
  void* const handle = systemFunctions().dlmopen(LM_ID_BASE, path, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;

  bool found = true;
  char name[64] = "Trace";
  for (size_t index = 0; index < kFunctionCount; ++index) {
    const std::string_view function = interposed(static_cast<Function>(index)).name;
    std::memcpy(name + 5, function.data(), function.size());
    name[5 + function.size()] = '\0';
    found &= take(handle, library.entryPoints[index], name);
  }
  void (*setUnicodeType)(int16_t) = nullptr;
  found &= take(handle, library.traceReturn, "TraceReturn");
  found &= take(handle, library.returnWithoutDescribing, "_ZN2zu23returnWithoutDescribingEss");
  found &= take(handle, library.describeDriver, "_ZN2zu14describeDriverEPv");
  found &= take(handle, setUnicodeType, "nkSetAppUnicodeType");
  if (found) setUnicodeType(kUtf16);
  return found;
}

bool load() {
  const System& system = systemFunctions();
  if (!system.dlmopen || !system.dlsym || !system.dladdr || !system.setCancelState) return false;
  // A thread that is cancelled while the loader runs the tracer's initialisers would leave the
  // loader's lock held for good.
  int cancelState = 0;
  system.setCancelState(PTHREAD_CANCEL_DISABLE, &cancelState);
  const bool loaded = loadWithoutCancelling();
  system.setCancelState(cancelState, &cancelState);
  return loaded;
}

}  // namespace

// Threads that come at once may each load it: the loader counts the loads, and all find the same
// functions. None waits for another, which may hold the loader's lock.
const TracerLibrary* tracerLibrary() {
  const State known = state.load(std::memory_order_acquire);
  if (known != State::Unknown) return known == State::Loaded ? &library : nullptr;
  const KeepingErrno keep;
  const bool loaded = load();
  if (systemFunctions().dlerror) systemFunctions().dlerror();  // the program finds no error of ours
  state.store(loaded ? State::Loaded : State::Missing, std::memory_order_release);
  return loaded ? &library : nullptr;
}

}  // namespace zu
