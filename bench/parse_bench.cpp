// Loads and parses a Part 21 file through the diagram tool's core, without a window, and prints
// the counts, the time of loading and of each parse phase, the time of a bare getline loop over
// the same file (the floor any reading of it meets), and the peak memory of the process before
// loading and after parsing; then the time of the file's statistics against the parse.
//   parse_bench FILE [--dump]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "model/statistics.h"
#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "platform/headlessplatform.h"
#include "platform/heaptuning.h"

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The headless platform, noting when each operation mode is first seen: every phase starts
// by reading the clock.
class BenchPlatform : public quorvel::HeadlessPlatform {
 public:
  std::uint32_t TickCount() override {
    if (op && op->OperationMode != lastMode) {
      lastMode = op->OperationMode;
      if (!lastMode.empty() && !phaseStart.count(lastMode)) phaseStart[lastMode] = Clock::now();
    }
    return HeadlessPlatform::TickCount();
  }

  const quorvel::LongOperation* op = nullptr;
  std::map<std::string, Clock::time_point> phaseStart;
  std::string lastMode;
};

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The floor: reading the file line by line and doing nothing with the lines.
double GetlineMs(const char* path) {
  const auto start = Clock::now();
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
  }
  return Ms(start, Clock::now());
}

// Peak resident memory of the process in KiB, where the system tells it.
long PeakKb() {
#if defined(__unix__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) return usage.ru_maxrss;
#endif
  return 0;
}

template <class T>
void DumpList(const std::vector<T>& list) {
  std::putchar('\t');
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (k) std::putchar(0x1F);
    if constexpr (std::is_same_v<T, std::string>)
      std::fwrite(list[k].data(), 1, list[k].size(), stdout);
    else
      std::printf("%d", list[k]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: parse_bench FILE [--dump]\n");
    return 2;
  }
  if (!std::getenv("QUORVEL_NO_HEAP_TUNING")) quorvel::TuneHeapForLargeTables();
  const bool dump = argc > 2 && std::strcmp(argv[2], "--dump") == 0;
  BenchPlatform platform;
  platform.quiet = true;
  quorvel::WindowState window;
  quorvel::StepSession session(platform, window);
  const double getlineMs = dump ? 0.0 : GetlineMs(argv[1]);
  const long baseKb = PeakKb();

  const auto t0 = Clock::now();
  quorvel::OpenStepFile(session, argv[1]);
  const auto t1 = Clock::now();
  if (window.panels["Status"] != quorvel::kReadyToParse) {
    std::fprintf(stderr, "%s\n", platform.lastMessage.c_str());
    return 1;
  }
  platform.op = &session.op;
  quorvel::ParseStepFile(session);
  const auto t2 = Clock::now();
  const long peakKb = PeakKb();  // before the counts below split every record's values
  if (!session.tableComplete) {
    std::fprintf(stderr, "%s\n", platform.lastMessage.c_str());
    return 1;
  }

  const quorvel::InstanceTable& table = session.table;
  if (dump) {
    for (std::int32_t i = 1; i <= table.InstanceCount; ++i) {
      const quorvel::clsEntity& r = table[i];
      std::printf("%s\t%s", r.EntityNr().c_str(), r.EntityName().c_str());
      DumpList(r.RelatedList());
      DumpList(r.RelatedIndexList());
      DumpList(r.RelatingList());
      DumpList(r.RelatingIndexList());
      DumpList(r.AttributesList());
      std::putchar('\n');
    }
    return 0;
  }
  // The file's statistics, over the table as the parser left it (before the counts below split
  // the records' values).
  const auto s0 = Clock::now();
  const quorvel::FileStatistics stats = quorvel::ComputeStatistics(table);
  const double statsMs = Ms(s0, Clock::now());
  long long related = 0, relatedIndex = 0, relating = 0, attributes = 0;
  for (std::int32_t i = 1; i <= table.InstanceCount; ++i) {
    related += table[i].CountRelated();
    relatedIndex += table[i].CountRelatedIndex();
    relating += table[i].CountRelating();
    attributes += table[i].CountAttributes();
  }
  auto phase = [&](const char* mode, const char* next) {
    auto a = platform.phaseStart.find(mode);
    auto b = next ? platform.phaseStart.find(next) : platform.phaseStart.end();
    if (a == platform.phaseStart.end()) return 0.0;
    return Ms(a->second, b == platform.phaseStart.end() ? t2 : b->second);
  };
  std::printf("file: %s\n", argv[1]);
  std::printf("lines: %lld\ninstances: %d\n", static_cast<long long>(session.op.LineCount),
              table.InstanceCount);
  std::printf("related: %lld\nrelated_index: %lld\nrelating: %lld\nattributes: %lld\n", related,
              relatedIndex, relating, attributes);
  std::printf("load_ms: %.2f\nparse_read_ms: %.2f\nfirst_run_ms: %.2f\nsecond_run_ms: %.2f\n",
              Ms(t0, t1), phase("ParseRead", "ParseFirstRun"),
              phase("ParseFirstRun", "ParseSecondRun"), phase("ParseSecondRun", nullptr));
  std::printf("parse_ms: %.2f\ntotal_ms: %.2f\n", Ms(t1, t2), Ms(t0, t2));
  std::printf("stats_ms: %.2f\nstats_parse_ratio: %.3f\nstats_types: %zu\nstats_dangling: %lld\n",
              statsMs, statsMs / Ms(t1, t2), stats.types.size(),
              static_cast<long long>(stats.danglingReferences));
  std::printf("getline_ms: %.2f\nbase_kb: %ld\npeak_kb: %ld\n", getlineMs, baseKb, peakKb);
  return 0;
}
