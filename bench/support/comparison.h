#pragma once

// Every benchmark sets our figure against a peer's from the same run, and prints one line:
//
//   ZU_COMPARISON(CopyOf64MB) {
//     compare(state, timed([&] { ours(); }), "memcpy", timed([&] { peer(); }), atMost(1.5));
//   }

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "foundation/core/status.h"

#define ZU_COMPARISON(name)                  \
  static void name(benchmark::State& state); \
  BENCHMARK(name)->Iterations(1);            \
  static void name(benchmark::State& state)

namespace zu::bench {

// A bound on the ratio of our figure to the peer's.
struct Goal {
  double ratio;
  bool isUpperBound;
};

constexpr Goal atMost(double ratio) { return {ratio, true}; }
constexpr Goal atLeast(double ratio) { return {ratio, false}; }

// Takes one measurement, in seconds.
using Trial = std::function<double()>;

template <typename Work>
double secondsFor(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time of the work, or of one of the operations that it consists of.
template <typename Work>
Trial timed(Work work, double operations = 1) {
  return [=]() mutable { return secondsFor(work) / operations; };
}

// Runs the two trials in turn and reports the best time of each.
void compare(benchmark::State& state, const Trial& ours, const std::string& peerName,
             const Trial& peer, Goal goal, int rounds = 5);

// The same for work whose time a busy machine spreads widely: each round pairs a trial of ours
// with one of the peer, and the goal is put to the median of the rounds' ratios. The times
// reported are the medians too.
void compareMedians(benchmark::State& state, const Trial& ours, const std::string& peerName,
                    const Trial& peer, Goal goal, int rounds);

// Reports figures that are not times.
void report(benchmark::State& state, double ours, const std::string& peerName, double peer,
            const std::string& unit, Goal goal);

// Ends the run when the work that is being measured has gone wrong.
void require(bool condition);
inline void require(ZuStatus status) { require(succeeded(status)); }

}  // namespace zu::bench
