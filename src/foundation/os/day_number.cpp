#include "foundation/os/day_number.h"

#include <chrono>

namespace zu {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kFirstDayOfYearOne = 1721426;
constexpr chrono::sys_days kYearOne{chrono::year{1} / chrono::January / 1};

// A calendar that repeats itself, and whose first cycle is that of the Gregorian calendar.
struct Calendar {
  int64_t cycleYears;
  int64_t cycleDays;

  int32_t toDayNumber(int16_t year, uint16_t month, uint16_t day) const {
    const int64_t cycles = divideDown(year - 1, cycleYears);
    const chrono::year yearInCycle(static_cast<int>(year - cycles * cycleYears));
    const chrono::sys_days firstOfMonth = yearInCycle / chrono::month(month) / 1;
    const int64_t dayInCycle = (firstOfMonth - kYearOne).count() + day - 1;
    return static_cast<int32_t>(kFirstDayOfYearOne + cycles * cycleDays + dayInCycle);
  }

  void toDate(int32_t dayNumber, int16_t* year, uint16_t* month, uint16_t* day) const {
    const int64_t days = dayNumber - kFirstDayOfYearOne;
    const int64_t cycles = divideDown(days, cycleDays);
    const chrono::year_month_day date(kYearOne + chrono::days(days - cycles * cycleDays));
    *year = static_cast<int16_t>(int{date.year()} + cycles * cycleYears);
    *month = static_cast<uint16_t>(unsigned{date.month()});
    *day = static_cast<uint16_t>(unsigned{date.day()});
  }

  static int64_t divideDown(int64_t dividend, int64_t divisor) {
    return dividend / divisor - (dividend % divisor < 0);
  }
};

constexpr Calendar kGregorian{.cycleYears = 400, .cycleDays = 146097};
constexpr Calendar kEveryFourthYear{.cycleYears = 4, .cycleDays = 1461};

}  // namespace

int32_t BaseDateToJulian(int16_t year, uint16_t month, uint16_t day) {
  return kGregorian.toDayNumber(year, month, day);
}

void BaseJulianToDate(int32_t dayNumber, int16_t* year, uint16_t* month, uint16_t* day) {
  kGregorian.toDate(dayNumber, year, month, day);
}

int32_t BaseDate4ToJulian(int16_t year, uint16_t month, uint16_t day) {
  return kEveryFourthYear.toDayNumber(year, month, day);
}

void BaseJulianToDate4(int32_t dayNumber, int16_t* year, uint16_t* month, uint16_t* day) {
  kEveryFourthYear.toDate(dayNumber, year, month, day);
}

}  // namespace zu
