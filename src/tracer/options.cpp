#include "tracer/options.h"

#include "foundation/core/flags.h"
#include "tracer/current_options.h"

namespace zu {

constinit std::atomic<LayoutLevel> t_fTraceOptions = LayoutLevel::Plain;
constinit std::atomic<UnicodeType> gAppUnicodeType = SQL_NK_CP_UTF8;

void nkSetTraceLevel(int16_t level) { t_fTraceOptions = static_cast<LayoutLevel>(level); }

uint16_t getTraceOption() { return toNumber(t_fTraceOptions.load()); }

void nkSetAppUnicodeType(int16_t type) { gAppUnicodeType = static_cast<UnicodeType>(type); }

}  // namespace zu
