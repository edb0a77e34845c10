#include "tracer/stamp.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <chrono>

#include "tracer/trace.h"
#include "tracer/trace_output.h"

namespace zu {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr int64_t kMicrosecondsPerMillisecond = 1'000;
constexpr size_t kFractionDigits = 6;
constexpr size_t kShortTextSize = 39;
constexpr time_t kNever = -1;

struct ShortText {
  std::array<char, kShortTextSize> characters;
  uint8_t length;

  std::string_view view() const { return {characters.data(), length}; }

  void assign(const auto&... pieces) {
    Line line(characters);
    (line << ... << pieces);
    length = static_cast<uint8_t>(line.length());
  }
};

}  // namespace

struct Stamp::Texts {
  time_t madeAt = kNever;
  ShortText second{};
  ShortText processes{};
  ShortText process{};
  ShortText thread{};

  void renew(time_t now) {
    madeAt = now;
    second.length =
        static_cast<uint8_t>(strftime(second.characters.data(), second.characters.size(),
                                      "%Y-%m-%d %H:%M:%S.", trc_GetLocalTime({now})));
    process.assign(Decimal{getpid()});
    processes.assign("ppid=", Decimal{getppid()}, ":pid=", process.view(), ':');
    thread.assign(Hexadecimal{static_cast<uint32_t>(trc_pthread_self())});
  }
};

namespace {

constinit thread_local Stamp::Texts ownTexts;

const Stamp::Texts& textsAt(time_t second) {
  Stamp::Texts& texts = ownTexts;
  if (texts.madeAt != second) texts.renew(second);
  return texts;
}

}  // namespace

int64_t microsecondsNow() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

Stamp::Stamp(int64_t microseconds)
    : texts_(textsAt(microseconds / kMicrosecondsPerSecond)),
      fraction_(microseconds % kMicrosecondsPerSecond) {}

std::string_view Stamp::second() const { return texts_.second.view(); }
std::string_view Stamp::processes() const { return texts_.processes.view(); }
std::string_view Stamp::process() const { return texts_.process.view(); }
std::string_view Stamp::thread() const { return texts_.thread.view(); }

void Stamp::printTime(Line& line) const {
  line << second() << Decimal{fraction_, kFractionDigits, '0'};
}

void Stamp::forgetProcess() { ownTexts.madeAt = kNever; }

intptr_t trc_pthread_self() { return static_cast<intptr_t>(pthread_self()); }

void trc_GetTimeOfDay(timeb* now) {
  const int64_t microseconds = microsecondsNow();
  *now = {
      static_cast<time_t>(microseconds / kMicrosecondsPerSecond),
      static_cast<uint16_t>(microseconds % kMicrosecondsPerSecond / kMicrosecondsPerMillisecond)};
}

tm* trc_GetLocalTime(timeb time) {
  static constinit thread_local tm local{};
  // The C library takes a lock here, which a fork must not find held.
  const LockGuard guard(mutex_writebuf);
  localtime_r(&time.time, &local);
  return &local;
}

}  // namespace zu
