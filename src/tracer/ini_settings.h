#pragma once

// The trace's settings in section [ODBC] of the initialisation files, as the installer library
// reads them. It takes a lock that a fork must not find held, so callers hold the trace mutex.

#include <array>
#include <memory>

#include "tracer/writers/settings.h"
#include "tracer/writers/tracing.h"

namespace zu {

using TraceFileName = std::array<char, kMaxTraceFileName + 1>;

TraceFileName configuredTraceFile();

// Null when no writer can be made or opened. A name takes the place of the configured one. The
// writer takes no lock of its own: the caller keeps its calls apart.
std::unique_ptr<ZuTracing> openConfiguredWriter(const char* fileName);

}  // namespace zu
