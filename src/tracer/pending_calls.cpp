// The calls that have been entered and have not yet returned.

#include <array>
#include <atomic>

#include "foundation/core/memory.h"
#include "tracer/odbc_functions.h"
#include "tracer/side_file.h"
#include "tracer/trace.h"

namespace zu {
namespace {

// A slot is claimed by an exchange; from then on only the holder of its handle touches it.
constinit std::array<std::atomic<tagTRACESTR*>, kMaxPendingCalls> traceRecordSlots{};

}  // namespace

int16_t SetNextHandle(tagTRACESTR* record) {
  int16_t handle = kNotTraced;
  for (auto& slot : traceRecordSlots) {
    ++handle;
    tagTRACESTR* holder = slot.load(std::memory_order_relaxed);
    if (!holder && slot.compare_exchange_strong(holder, record)) return handle;
  }
  return kNotTraced;
}

namespace {

void finish(int16_t handle, int16_t returnCode, bool describe) {
  if (handle < 1 || handle > kMaxPendingCalls) return;
  auto& slot = traceRecordSlots[handle - 1];
  const RamPtr<tagTRACESTR> record(slot.load(std::memory_order_acquire));
  if (!record) return;

  ProcessTrace(record.get(), false, returnCode);
  if (describe && SQL_SUCCEEDED(returnCode) && isConnect(record->function->apiId)) {
    describeDriver(reinterpret_cast<SQLHDBC>(record->values[0]));
  }
  slot.store(nullptr, std::memory_order_release);
}

}  // namespace

void TraceReturn(int16_t handle, int16_t returnCode) { finish(handle, returnCode, true); }

void returnWithoutDescribing(int16_t handle, int16_t returnCode) {
  finish(handle, returnCode, false);
}

}  // namespace zu
