#include "hook/undescribed_connections.h"

#include <array>
#include <atomic>

#include "tracer/side_file.h"

namespace zu {
namespace {

constexpr size_t kMaxAwaited = 64;

// A slot is claimed and emptied by an exchange, so each connection is described once. The count is
// nearly always 0, which spares every other call the search.
constinit std::array<std::atomic<SQLHDBC>, kMaxAwaited> awaited{};
constinit std::atomic<int> awaitedCount = 0;

}  // namespace

void awaitDescription(SQLHDBC connection) {
  ++awaitedCount;
  for (auto& slot : awaited) {
    SQLHDBC empty = nullptr;
    if (slot.compare_exchange_strong(empty, connection)) return;
  }
  --awaitedCount;
  describeDriver(connection);
}

void describeIfAwaited(SQLHANDLE handle) {
  if (awaitedCount == 0 || !handle) return;
  for (auto& slot : awaited) {
    SQLHDBC expected = handle;
    if (slot.compare_exchange_strong(expected, nullptr)) {
      --awaitedCount;
      return describeDriver(handle);
    }
  }
}

}  // namespace zu
