#pragma once

// Dates as astronomical Julian Day Numbers: 1 January 2000 is day 2451545. Months count from 1.

#include <cstdint>

#include "foundation/core/export.h"

namespace zu {

// In the Gregorian calendar, also for the years before it was introduced.
ZU_API int32_t BaseDateToJulian(int16_t year, uint16_t month, uint16_t day);
ZU_API void BaseJulianToDate(int32_t dayNumber, int16_t* year, uint16_t* month, uint16_t* day);

// With every fourth year a leap year. The two calendars agree on 1 January of the year 1.
ZU_API int32_t BaseDate4ToJulian(int16_t year, uint16_t month, uint16_t day);
ZU_API void BaseJulianToDate4(int32_t dayNumber, int16_t* year, uint16_t* month, uint16_t* day);

}  // namespace zu
