#include "tracer/stamp.h"

#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "tracer/deferred_cancellation.h"
#include "tracer/trace.h"
#include "tracer/trace_lock.h"

namespace zu {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr int64_t kMicrosecondsPerMillisecond = 1'000;

// From "00" to "99".
constexpr uint32_t kPairs = 100;
constexpr auto kDigitPairs = [] {
  std::array<std::array<char, 2>, kPairs> digits{};
  size_t at = 0;
  for (char first = '0'; first <= '9'; ++first) {
    for (char second = '0'; second <= '9'; ++second) digits[at++] = {first, second};
  }
  return digits;
}();

constinit thread_local Stamp::Texts ownTexts;

void renew(Stamp::Texts& texts, time_t now) {
  char second[ShortText::kCapacity] = "";
  std::strftime(second, sizeof second, "%Y-%m-%d %H:%M:%S.", trc_GetLocalTime({now}));
  texts.madeAt = now;
  texts.second.assign(second);
  texts.process.assign(Decimal{getpid()});
  texts.processes.assign("ppid=", Decimal{getppid()}, ":pid=", texts.process, ':');
  texts.thread.assign(Hexadecimal{static_cast<uint32_t>(trc_pthread_self())});
}

const Stamp::Texts& textsAt(time_t second) {
  Stamp::Texts& texts = ownTexts;
  if (texts.madeAt != second) renew(texts, second);
  return texts;
}

}  // namespace

int64_t microsecondsNow() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return now.tv_sec * kMicrosecondsPerSecond + now.tv_usec;
}

Stamp::Stamp(int64_t microseconds)
    : texts_(textsAt(microseconds / kMicrosecondsPerSecond)),
      fraction_(microseconds % kMicrosecondsPerSecond) {}

void Stamp::printTime(Line& line) const {
  const std::array fraction = {kDigitPairs[fraction_ / kPairs / kPairs],
                               kDigitPairs[fraction_ / kPairs % kPairs],
                               kDigitPairs[fraction_ % kPairs]};
  line << second() << std::string_view(reinterpret_cast<const char*>(&fraction), sizeof fraction);
}

void Stamp::forgetProcess() { ownTexts = {}; }

intptr_t trc_pthread_self() { return static_cast<intptr_t>(pthread_self()); }

void trc_GetTimeOfDay(timeb* now) {
  const int64_t microseconds = microsecondsNow();
  *now = {
      static_cast<time_t>(microseconds / kMicrosecondsPerSecond),
      static_cast<uint16_t>(microseconds % kMicrosecondsPerSecond / kMicrosecondsPerMillisecond)};
}

tm* trc_GetLocalTime(timeb time) {
  static constinit thread_local tm local{};
  // The C library takes a lock here, which a fork must not find held, and may read the time zone.
  const DeferredCancellation deferred;
  if (const TraceLock lock{}) localtime_r(&time.time, &local);
  return &local;
}

}  // namespace zu
