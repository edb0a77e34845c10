#pragma once

// Where the two options are kept. Each block and each line reads them anew.

#include <atomic>

#include "tracer/options.h"

namespace zu {

extern std::atomic<LayoutLevel> t_fTraceOptions;
extern std::atomic<UnicodeType> gAppUnicodeType;

}  // namespace zu
