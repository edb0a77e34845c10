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

// Each slot has a record of its own, which the calls of the entry points are kept in: a call
// allocates nothing.
constinit std::array<tagTRACESTR, kMaxPendingCalls> slotRecords{};

// The first free slot, now holding the record that `recordFor` gives for it.
int16_t claimSlot(auto recordFor) {
  for (size_t index = 0; index < traceRecordSlots.size(); ++index) {
    auto& slot = traceRecordSlots[index];
    tagTRACESTR* holder = slot.load(std::memory_order_relaxed);
    if (!holder && slot.compare_exchange_strong(holder, recordFor(index))) {
      return static_cast<int16_t>(index + 1);
    }
  }
  return kNotTraced;
}

}  // namespace

int16_t SetNextHandle(tagTRACESTR* record) {
  return claimSlot([&](size_t) { return record; });
}

int16_t claimOwnRecord(tagTRACESTR** record) {
  const int16_t handle = claimSlot([](size_t index) { return &slotRecords[index]; });
  *record = handle == kNotTraced ? nullptr : &slotRecords[handle - 1];
  return handle;
}

namespace {

void finish(int16_t handle, int16_t returnCode, bool describe) {
  if (handle < 1 || handle > kMaxPendingCalls) return;
  auto& slot = traceRecordSlots[handle - 1];
  tagTRACESTR* const record = slot.load(std::memory_order_acquire);
  if (!record) return;
  const RamPtr<tagTRACESTR> given(record == &slotRecords[handle - 1] ? nullptr : record);

  ProcessTrace(record, false, returnCode);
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
