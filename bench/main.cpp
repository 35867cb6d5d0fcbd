// Runs every benchmark and prints one figure a line as "NAME VALUE UNIT": each benchmark's
// time per iteration, then each figure it reports as a counter named "what_UNIT". A benchmark
// that measures its own time (a frame's wall time) prints it as NAME/frame_wall_time, one timed
// on the wall clock as NAME/wall_time; the rest print their CPU time under their plain name.
//
// `cobbleway_bench --side NAME ours|theirs STEPS` runs one side of a ratio alone instead (see
// SideRuns.h); `--side list` names them with their vehicle counts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/SideRuns.h"

namespace {

const char* UnitName(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return "ns";
    case benchmark::kMicrosecond: return "us";
    case benchmark::kMillisecond: return "ms";
    case benchmark::kSecond: return "s";
  }
  return "ns";
}

// The benchmark's name without the timing part ("/manual_time", "/real_time").
std::string PlainName(const benchmark::BenchmarkReporter::Run& run) {
  benchmark::BenchmarkName name = run.run_name;
  name.time_type.clear();
  return name.str();
}

// Runs one side of a ratio alone: see SideRuns.h.
int RunSide(int argc, char** argv) {
  auto& runs = cw::bench::SideRuns();
  if (argc >= 3 && std::strcmp(argv[2], "list") == 0) {
    for (const auto& run : runs) std::printf("%s %d\n", run.name.c_str(), run.units);
    return 0;
  }
  if (argc != 5 || (std::strcmp(argv[3], "ours") != 0 && std::strcmp(argv[3], "theirs") != 0)) {
    std::fprintf(stderr, "usage: %s --side NAME ours|theirs STEPS, or --side list\n", argv[0]);
    return 2;
  }
  const int steps = std::atoi(argv[4]);
  for (const auto& run : runs) {
    if (run.name != argv[2]) continue;
    run.run(std::strcmp(argv[3], "ours") == 0 ? cw::bench::Side::Ours : cw::bench::Side::Theirs, steps);
    return 0;
  }
  std::fprintf(stderr, "%s: no side run named %s\n", argv[0], argv[2]);
  return 2;
}

class FigureReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::printf("%s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        continue;
      }
      const std::string& timing = run.run_name.time_type;
      if (timing.rfind("manual_time", 0) == 0) {
        std::printf("%s/frame_wall_time %.4g %s\n", PlainName(run).c_str(), run.GetAdjustedRealTime(),
                    UnitName(run.time_unit));
      } else if (timing.rfind("real_time", 0) == 0) {
        std::printf("%s/wall_time %.4g %s\n", PlainName(run).c_str(), run.GetAdjustedRealTime(), UnitName(run.time_unit));
      } else {
        std::printf("%s %.4g %s\n", run.benchmark_name().c_str(), run.GetAdjustedCPUTime(), UnitName(run.time_unit));
      }
      for (const auto& [name, counter] : run.counters) {
        const size_t underscore = name.rfind('_');
        const std::string unit = underscore == std::string::npos ? "" : name.substr(underscore + 1);
        std::printf("%s %.4g %s\n", name.c_str(), static_cast<double>(counter), unit.c_str());
      }
    }
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--side") == 0) return RunSide(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
