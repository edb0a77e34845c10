#include "hook/undescribed_connections.h"

#include <array>
#include <atomic>

#include "hook/tracer_library.h"

namespace zu {
namespace {

constexpr size_t kMaxAwaited = 64;

// A slot is claimed and emptied by an exchange, so each connection is described once. The count is
// nearly always 0, which spares every other call the search.
constinit std::array<std::atomic<SQLHDBC>, kMaxAwaited> awaited{};
constinit std::atomic<int> awaitedCount = 0;

}  // namespace

void awaitDescription(const TracerLibrary& tracer, SQLHDBC connection) {
  ++awaitedCount;
  for (auto& slot : awaited) {
    SQLHDBC empty = nullptr;
    if (slot.compare_exchange_strong(empty, connection)) return;
  }
  --awaitedCount;
  tracer.describeDriver(connection);
}

void describeIfAwaited(const TracerLibrary& tracer, SQLHANDLE handle) {
  if (awaitedCount == 0 || !handle) return;
  for (auto& slot : awaited) {
    SQLHDBC expected = handle;
    if (slot.compare_exchange_strong(expected, nullptr)) {
      --awaitedCount;
      return tracer.describeDriver(handle);
    }
  }
}

}  // namespace zu
