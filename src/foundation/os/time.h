#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

#include "foundation/core/export.h"
#include "foundation/core/status.h"

namespace zu {

// A local date and time.
struct os_time {
  uint16_t day = 0;    // from 1
  uint16_t month = 0;  // from 1
  uint16_t year = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t millisecond = 0;
};

ZU_API void bosdate(os_time* now);
ZU_API void bossleep(uint16_t milliseconds);

// A time stamp. Stamps compare by the time that they stand for.
class ZU_API ZuTime : public os_time {
 public:
  static constexpr size_t kTimeStampSize = sizeof "hh:mm:ss.ff";
  static constexpr size_t kDayTimeStampSize = sizeof "MM:DD:YYYY:hh:mm:ss.ff";

  // Write the present time, in the forms and buffer sizes above, and give the text's length.
  static size_t getCurrentTimeStamp(char* buffer);
  static size_t getCurrentDayTimeStamp(char* buffer);

  void captureCurrentTimeStamp() { bosdate(this); }

  // Reads a day-time stamp. For any other text all fields are zero, and nothing is posted.
  ZuStatus initialize(const char* text);

  // True when this time lies in a later hour of the clock, or on a later day, than the other.
  bool anHourElapsed(const ZuTime& earlier) const;
  bool aDayElapsed(const ZuTime& earlier) const;

  std::strong_ordering operator<=>(const ZuTime& other) const;
  bool operator==(const ZuTime& other) const { return std::is_eq(*this <=> other); }
};

}  // namespace zu
