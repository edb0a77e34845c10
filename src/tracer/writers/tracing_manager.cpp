/*
 * Picks the class of writer by the mode in the settings, which it parses only for that.
 */
#include "tracer/writers/tracing_manager.h"

#include "foundation/core/posting.h"
#include "tracer/writers/memory_file_tracing.h"
#include "tracer/writers/settings.h"

namespace zu {
namespace {

enum class TraceMode : uint32_t { File = 0, MemoryThenFile = 1, Memory = 2 };

// The fallback for an absent key, which thus ends as an unknown mode does.
constexpr uint32_t kNoMode = UINT32_MAX;

}  // namespace

ZuTracing* ZuTracingMgr::getTracing(const char* settings, Locking locking) {
  WriterSettings parsed(settings);
  uint32_t mode = kNoMode;
  if (failed(parsed.parse()) || failed(parsed.readNumber(kTraceModeKey, kNoMode, &mode))) {
    return nullptr;
  }
  // The cast accepts any number; one without a case, such as 3, leaves the switch and is reported.
  switch (TraceMode{mode}) {
    case TraceMode::File: return new ZuFileTracing(std::nullopt, locking);
    case TraceMode::MemoryThenFile: return new ZuMemFileTracing(locking);
    case TraceMode::Memory: return new ZuMemoryTracing(locking);
  }
  addError(Message::UnknownTraceMode);
  return nullptr;
}

}  // namespace zu
