#pragma once
// A figure timed beside its baseline in the same iterations: the iteration time is the figure's,
// and the counters give the baseline and the ratio, which hold while other programs load the machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace vendix::bench {

class BesideBaseline {
 public:
  using Clock = std::chrono::steady_clock;

  /// One iteration: the figure ran from `start` to `middle`, the baseline from `again` to `end`.
  void Add(benchmark::State& state, Clock::time_point start, Clock::time_point middle, Clock::time_point again,
           Clock::time_point end) {
    const double own = std::chrono::duration<double>(middle - start).count();
    own_ += own;
    baseline_ += std::chrono::duration<double>(end - again).count();
    state.SetIterationTime(own);
  }
  /// The counters <baseline>_ms (the baseline's mean) and x_<baseline> (the figure over the baseline).
  void Report(benchmark::State& state, const std::string& baseline = "generate") const {
    state.counters[baseline + "_ms"] = baseline_ * 1e3 / static_cast<double>(state.iterations());
    state.counters["x_" + baseline] = baseline_ > 0 ? own_ / baseline_ : 0;
  }

 private:
  double own_ = 0, baseline_ = 0;
};

}  // namespace vendix::bench
