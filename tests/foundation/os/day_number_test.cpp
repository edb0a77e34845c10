/*
 * Converts dates to day numbers and back in two calendars, and checks known days as well as round
 * trips over some 8,200 years. The functions with a 4 in their names treat every fourth year as a
 * leap year, the others follow the Gregorian rule.
 */
#include "foundation/os/day_number.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zu {
namespace {

using Date = std::tuple<int16_t, uint16_t, uint16_t>;

Date dateOf(decltype(&BaseJulianToDate) convert, int32_t dayNumber) {
  Date date;
  convert(dayNumber, &std::get<0>(date), &std::get<1>(date), &std::get<2>(date));
  return date;
}

TEST(DayNumber, MatchesKnownDays) {
  EXPECT_EQ(BaseDateToJulian(2000, 1, 1), 2451545);
  EXPECT_EQ(BaseDateToJulian(1900, 3, 1), 2415080);
  // Years are counted with a year 0, so -4713 is 4714 BC, where day 0 falls in the Gregorian
  // calendar.
  EXPECT_EQ(BaseDateToJulian(-4713, 11, 24), 0);
  EXPECT_EQ(BaseDate4ToJulian(1900, 3, 1), 2415095);
  EXPECT_EQ(dateOf(BaseJulianToDate, 2451604), Date(2000, 2, 29));
  // 1900 separates the calendars: here 28 February comes right before 1 March, while the other
  // calendar has a 29 February between them.
  EXPECT_EQ(dateOf(BaseJulianToDate, 2415079), Date(1900, 2, 28));
  EXPECT_EQ(dateOf(BaseJulianToDate4, 2415094), Date(1900, 2, 29));
}

TEST(DayNumber, DatesConvertBackInBothCalendars) {
  // A step of 97 shares no factor with the length of a week, a month or a year, so the samples
  // move through different days and months.
  for (int32_t day = 0; day < 3'000'000; day += 97) {
    ASSERT_EQ(std::apply(BaseDateToJulian, dateOf(BaseJulianToDate, day)), day);
    ASSERT_EQ(std::apply(BaseDate4ToJulian, dateOf(BaseJulianToDate4, day)), day);
  }
}

}  // namespace
}  // namespace zu
