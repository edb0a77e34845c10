/*
 * Runs the trials of a benchmark and prints one line for it. compare keeps the least time of each
 * side and compareMedians the median; both end in label, which holds the ratio against the goal
 * and stores the text that OneLineReporter prints. A missed goal is only marked in that line,
 * whereas work that fails ends the program through require.
 */
#include "support/comparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace zu::bench {
namespace {

class OneLineReporter : public benchmark::BenchmarkReporter {
 public:
  // Prints no heading about the machine. Returning false would keep the benchmarks from running.
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::printf("%-40s %s\n", run.run_name.function_name.c_str(), run.report_label.c_str());
    }
    // Shows the line at once, and keeps it if a later benchmark aborts, since abort need not flush
    // the stream.
    std::fflush(stdout);
  }
};

}  // namespace

void compare(benchmark::State& state, const Trial& ours, const std::string& peerName,
             const Trial& peer, Goal goal, int rounds) {
  double ourBest = std::numeric_limits<double>::max();
  double peerBest = ourBest;
  for (int round = 0; round < rounds; ++round) {
    ourBest = std::min(ourBest, ours());
    peerBest = std::min(peerBest, peer());
  }
  // The peer's time picks the unit for both: 0.004 s is shown as 4.0 ms, and 0.0000025 s as 2500.0
  // ns.
  const bool brief = peerBest < 1e-4;
  const double scale = brief ? 1e9 : 1e3;
  report(state, ourBest * scale, peerName, peerBest * scale, brief ? "ns" : "ms", goal);
}

namespace {

// Takes a copy, as it sorts. It needs at least one value, so compareMedians needs at least one
// round. Of 3, 1, 2 and 10 it gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
  std::ranges::sort(values);
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The measuring is over by now. The empty loop only uses up the iterations that the library
// expects before a result counts.
void label(benchmark::State& state, double ours, const std::string& peerName, double peer,
           const std::string& unit, double ratio, Goal goal, const char* kind) {
  while (state.KeepRunning()) continue;
  // Times have an upper bound and rates a lower one: 0.95 meets "at least 0.9".
  const bool met = goal.isUpperBound ? ratio <= goal.ratio : ratio >= goal.ratio;
  char line[256];
  std::snprintf(line, sizeof line, "ours %9.1f %s, %s %.1f %s, %s %.2f (goal %s %g%s)", ours,
                unit.c_str(), peerName.c_str(), peer, unit.c_str(), kind, ratio,
                goal.isUpperBound ? "at most" : "at least", goal.ratio, met ? "" : ": MISSED");
  state.SetLabel(line);
}

}  // namespace

void compareMedians(benchmark::State& state, const Trial& ours, const std::string& peerName,
                    const Trial& peer, Goal goal, int rounds) {
  std::vector<double> ourTimes, peerTimes, ratios;
  for (int round = 0; round < rounds; ++round) {
    ourTimes.push_back(ours());
    peerTimes.push_back(peer());
    // Pairs the runs of one round, so that a slowdown of both cancels out. The median of these
    // ratios can differ from the ratio of the medians: times of 2, 4, 9 against 1, 4, 3 give 2,
    // not 4 / 3.
    ratios.push_back(ourTimes.back() / peerTimes.back());
  }
  const bool brief = median(peerTimes) < 1e-4;
  const double scale = brief ? 1e9 : 1e3;
  label(state, median(ourTimes) * scale, peerName, median(peerTimes) * scale, brief ? "ns" : "ms",
        median(ratios), goal, "median ratio");
}

void report(benchmark::State& state, double ours, const std::string& peerName, double peer,
            const std::string& unit, Goal goal) {
  label(state, ours, peerName, peer, unit, ours / peer, goal, "ratio");
}

void require(bool condition) {
  if (condition) return;
  std::fputs("The work that was being measured failed.\n", stderr);
  std::abort();
}

}  // namespace zu::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zu::bench::OneLineReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
