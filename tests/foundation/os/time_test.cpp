/*
 * Checks that a text stamp becomes a time only when the whole of it is valid, that times compare
 * and elapse by the calendar, and that the present time is written in a form the parser takes
 * back.
 */
#include "foundation/os/time.h"

#include "fixture.h"

namespace zu {
namespace {

ZuTime parsed(const char* text) {
  ZuTime time;
  EXPECT_OK(time.initialize(text)) << text;
  return time;
}

TEST(Time, StampIsReadOrRefusedWhole) {
  const ZuTime time = parsed("12:24:2008:23:59:58.99");
  EXPECT_THAT((std::array{time.month, time.day, time.year, time.hour, time.minute, time.second,
                          time.millisecond}),
              ElementsAre(12, 24, 2008, 23, 59, 58, 990));
  for (const char* text :
       {"13:01:2008:00:00:00.00", "01:32:2008:00:00:00.00", "01:01:2101:00:00:00.00",
        "01:01:2008:24:00:00.00", "01:01:2008:00:00:00.100", "01:01:2008:00:00:00",
        "65537:01:2008:00:00:00.00", "-1:01:2008:00:00:00.00", ""}) {
    // Starts from a valid time, so equality with ZuTime() shows that a refusal also clears the old
    // fields. Month 65537 would pass for 1 if it were cut to 16 bits.
    ZuTime refused = time;
    EXPECT_FAILS(refused.initialize(text)) << text;
    EXPECT_EQ(refused, ZuTime());
  }
}

TEST(Time, StampsAreOrderedByTime) {
  const ZuTime eve = parsed("12:31:2008:22:59:59.99");
  const ZuTime nextHour = parsed("12:31:2008:23:00:00.00");
  const ZuTime nextYear = parsed("01:01:2009:00:00:00.00");
  EXPECT_TRUE(eve < nextHour && nextYear > nextHour && !(eve < eve));
  // Ten milliseconds lie between eve and nextHour, yet an hour counts as elapsed because the hour
  // changed; 59 minutes within hour 22 do not count.
  EXPECT_TRUE(nextHour.anHourElapsed(eve) && nextYear.anHourElapsed(eve));
  EXPECT_FALSE(eve.anHourElapsed(parsed("12:31:2008:22:00:00.00")));
  EXPECT_TRUE(nextYear.aDayElapsed(nextHour));
  EXPECT_FALSE(nextHour.aDayElapsed(eve) || eve.aDayElapsed(nextYear));
}

TEST(Time, PresentTimeIsWrittenInFixedForms) {
  ZuTime before;
  before.captureCurrentTimeStamp();
  // The stamp drops what is below a hundredth of a second, so without the pause it might not
  // compare as later than before.
  bossleep(20);
  char day[ZuTime::kDayTimeStampSize];
  EXPECT_EQ(ZuTime::getCurrentDayTimeStamp(day), 22u);
  EXPECT_GT(parsed(day), before);
  char clock[ZuTime::kTimeStampSize];
  EXPECT_EQ(ZuTime::getCurrentTimeStamp(clock), 11u);
  EXPECT_THAT(clock, testing::MatchesRegex("([0-9]{2}:){2}[0-9]{2}\\.[0-9]{2}"));
}

}  // namespace
}  // namespace zu
