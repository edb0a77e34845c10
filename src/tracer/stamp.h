#pragma once

#include <sys/timeb.h>

#include <cstdint>
#include <ctime>

#include "foundation/core/export.h"
#include "tracer/line.h"

namespace zu {

// The wall clock.
ZU_API int64_t microsecondsNow();
ZU_API void trc_GetTimeOfDay(timeb* now);

// The result is the calling thread's own, and may be overwritten when that thread next traces.
ZU_API tm* trc_GetLocalTime(timeb time);

// When and by whom something is written. The texts are costly to come by, so each thread keeps its
// own and renews them once a second; they are valid until the thread makes its next stamp.
class ZU_API Stamp {
 public:
  struct Texts {
    time_t madeAt = -1;
    ShortText second, processes, process, thread;
  };

  explicit Stamp(int64_t microseconds);

  const ShortText& second() const { return texts_.second; }        // "2024-05-17 09:30:00."
  const ShortText& processes() const { return texts_.processes; }  // "ppid=1:pid=2:"
  const ShortText& process() const { return texts_.process; }      // "2"
  const ShortText& thread() const { return texts_.thread; }        // in hexadecimal

  // The local time, to the microsecond.
  void printTime(Line& line) const;

  // For the thread that lives on in a child process.
  static void forgetProcess();

 private:
  const Texts& texts_;
  uint32_t fraction_;
};

}  // namespace zu
