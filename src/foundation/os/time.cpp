#include "foundation/os/time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <tuple>

#include "foundation/text/characters.h"

namespace zu {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kMillisecondsInHundredth = 10;
constexpr std::chrono::milliseconds kLastMillisecond{999};

struct StampField {
  uint16_t os_time::*member;
  uint16_t largest;
  char separator;  // what follows it; 0 for the last
};

constexpr StampField kStampFields[] = {
    {&os_time::month, 12, ':'},     {&os_time::day, 31, ':'},    {&os_time::year, 2100, ':'},
    {&os_time::hour, 23, ':'},      {&os_time::minute, 59, ':'}, {&os_time::second, 59, '.'},
    {&os_time::millisecond, 99, 0},
};

bool parseStamp(const char* text, os_time* time) {
  const char* end = text + std::strlen(text);
  for (const StampField& field : kStampFields) {
    uint16_t& value = time->*field.member;
    const auto [next, error] = std::from_chars(zuSkipBlanks(text, zuCPType::Locale), end, value);
    if (error != std::errc{} || value > field.largest) return false;
    if (field.separator == 0) break;
    text = std::find(next, end, field.separator);
    if (text++ == end) return false;
  }
  time->millisecond *= kMillisecondsInHundredth;
  return true;
}

// Writes the last `size` bytes of the day-time stamp, its terminator included.
size_t writeStamp(char* buffer, const os_time& time, size_t size) {
  char stamp[sizeof "65535" * std::size(kStampFields)];
  const int length = std::snprintf(stamp, sizeof stamp, "%02d:%02d:%04d:%02d:%02d:%02d.%02d",
                                   time.month, time.day, time.year, time.hour, time.minute,
                                   time.second, time.millisecond / kMillisecondsInHundredth);
  std::copy_n(stamp + length + 1 - size, size, buffer);
  return size - 1;
}

os_time currentTime() {
  os_time now;
  bosdate(&now);
  return now;
}

}  // namespace

void bosdate(os_time* now) {
  timespec clock{};
  clock_gettime(CLOCK_REALTIME, &clock);
  tm local{};
  localtime_r(&clock.tv_sec, &local);
  const auto fraction =
      std::chrono::round<std::chrono::milliseconds>(std::chrono::nanoseconds(clock.tv_nsec));

  now->day = static_cast<uint16_t>(local.tm_mday);
  now->month = static_cast<uint16_t>(local.tm_mon + 1);
  now->year = static_cast<uint16_t>(local.tm_year + kFirstYear);
  now->hour = static_cast<uint16_t>(local.tm_hour);
  now->minute = static_cast<uint16_t>(local.tm_min);
  now->second = static_cast<uint16_t>(local.tm_sec);
  now->millisecond = static_cast<uint16_t>(std::min(fraction, kLastMillisecond).count());
}

void bossleep(uint16_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

size_t ZuTime::getCurrentTimeStamp(char* buffer) {
  return writeStamp(buffer, currentTime(), kTimeStampSize);
}

size_t ZuTime::getCurrentDayTimeStamp(char* buffer) {
  return writeStamp(buffer, currentTime(), kDayTimeStampSize);
}

ZuStatus ZuTime::initialize(const char* text) {
  *this = {};
  if (text && parseStamp(text, this)) return ZuStatus::Success;
  *this = {};
  return ZuStatus::Failure;
}

bool ZuTime::anHourElapsed(const ZuTime& earlier) const {
  return std::tie(year, month, day, hour) >
         std::tie(earlier.year, earlier.month, earlier.day, earlier.hour);
}

bool ZuTime::aDayElapsed(const ZuTime& earlier) const {
  return std::tie(year, month, day) > std::tie(earlier.year, earlier.month, earlier.day);
}

std::strong_ordering ZuTime::operator<=>(const ZuTime& other) const {
  const auto inOrder = [](const os_time& time) {
    return std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second,
                    time.millisecond);
  };
  return inOrder(*this) <=> inOrder(other);
}

}  // namespace zu
