#pragma once
// One side of a benchmark's ratio run alone for a number of steps, for counting instructions:
// `cobbleway_bench --side NAME ours|theirs STEPS` sets the scene up and warms it as the timed
// benchmark does, then runs only that side's steps with callgrind's collection switched on
// around them (scripts/bench --instructions runs it under callgrind and divides). Outside
// callgrind the switches do nothing and the run is a plain one.

#include <functional>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CW_COUNTING_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define CW_COUNTING_TOGGLE() ((void)0)
#endif

namespace cw::bench {

enum class Side { Ours, Theirs };

struct SideRun {
  std::string name;  // e.g. "vehicles31": the figure is printed as NAME_ours / NAME_theirs
  int units;         // vehicles in the scene: instructions are counted per vehicle per step
  // Sets up, warms up, then calls `steps` steps of `side` between CountSteps' switches.
  std::function<void(Side side, int steps)> run;
};

inline std::vector<SideRun>& SideRuns() {
  static std::vector<SideRun> runs;
  return runs;
}

// Registers a side run at start-up, beside the benchmark it mirrors.
struct SideRunRegistration {
  explicit SideRunRegistration(SideRun run) { SideRuns().push_back(std::move(run)); }
};

// Runs `step` `steps` times with instruction collection on.
template <typename Step>
void CountSteps(int steps, Step&& step) {
  CW_COUNTING_TOGGLE();
  for (int i = 0; i < steps; ++i) step();
  CW_COUNTING_TOGGLE();
}

}  // namespace cw::bench
