// Runs every benchmark and prints one figure a line as "NAME VALUE UNIT": each benchmark's
// time per iteration, then each figure it reports as a counter named "what_UNIT".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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

class FigureReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::printf("%s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        continue;
      }
      std::printf("%s %.4g %s\n", run.benchmark_name().c_str(), run.GetAdjustedCPUTime(), UnitName(run.time_unit));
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
