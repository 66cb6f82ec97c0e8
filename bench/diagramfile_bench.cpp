// Times the diagram file of a parsed Part 21 file: saving it against writing the same bytes
// with one buffered write, and loading it against a bare getline loop over the saved file (the
// floor any reading of it meets). Each is the lowest of several runs. A save waits until its
// data reached the disk before it replaces the target, so the write is timed twice: as it
// stands, and with the same wait (fsync) the save makes; the text alone, made in memory, shows
// what the writing of the lines costs.
//   diagramfile_bench FILE [RUNS]
// The file is loaded and parsed as the program does; a table the parser refuses ends the
// benchmark with the parser's message.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "diagram/diagram.h"
#include "diagramfile/diagramfile.h"
#include "model/stepparser.h"
#include "platform/headlessplatform.h"
#include "platform/heaptuning.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

template <class Run>
double Lowest(int runs, Run run) {
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    run();
    const double ms = Ms(start, Clock::now());
    if (i == 0 || ms < best) best = ms;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: diagramfile_bench FILE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  quorvel::TuneHeapForLargeTables();
  quorvel::HeadlessPlatform platform;
  platform.quiet = true;
  quorvel::WindowState window;
  quorvel::StepSession session(platform, window);
  quorvel::UserSettings settings;
  quorvel::Diagram diagram(platform, session, settings);
  quorvel::DiagramFile file(platform, session, settings, diagram);

  if (!quorvel::LoadAndParseStepFile(session, argv[1])) {
    std::printf("trl_refused: %s\n", platform.lastMessage.c_str());
    return 1;
  }
  const std::int32_t instances = session.table.InstanceCount;
  const std::string trl = std::string(argv[1]) + ".bench.trl";
  const std::string copy = std::string(argv[1]) + ".bench-copy.trl";

  const double saveMs = Lowest(runs, [&] {
    if (!file.WriteDiagramFile(trl)) std::exit(1);
  });
  std::string bytes(std::filesystem::file_size(trl), '\0');
  std::ifstream(trl, std::ios::binary)
      .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const double writeMs = Lowest(runs, [&] {
    std::FILE* out = std::fopen(copy.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::exit(1);
    std::fclose(out);
  });
  const double syncedWriteMs = Lowest(runs, [&] {
    std::FILE* out = std::fopen(copy.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fflush(out) != 0 || fsync(fileno(out)) != 0)
      std::exit(1);
    std::fclose(out);
  });
  const std::size_t size = bytes.size();
  bytes = std::string();
  const double textMs = Lowest(runs, [&] {
    if (file.DiagramFileText().size() != size) std::exit(1);
  });

  const double loadMs = Lowest(runs, [&] {
    if (!file.LoadDiagramFile(trl)) std::exit(1);
  });
  const double getlineMs = Lowest(runs, [&] {
    std::ifstream in(trl, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
    }
  });
  std::filesystem::remove(copy);
  std::filesystem::remove(trl);

  std::printf("trl_instances: %d\ntrl_bytes: %zu\n", instances, size);
  std::printf("trl_save_ms: %.1f\ntrl_write_ms: %.1f\ntrl_save_ratio: %.2f\n", saveMs, writeMs,
              saveMs / writeMs);
  std::printf("trl_write_synced_ms: %.1f\ntrl_save_ratio_synced: %.2f\ntrl_text_ms: %.1f\n",
              syncedWriteMs, saveMs / syncedWriteMs, textMs);
  std::printf("trl_load_ms: %.1f\ntrl_getline_ms: %.1f\ntrl_load_ratio: %.2f\n", loadMs, getlineMs,
              loadMs / getlineMs);
  std::printf("trl_save_us_per_instance: %.3f\ntrl_load_us_per_instance: %.3f\n",
              saveMs * 1000 / instances, loadMs * 1000 / instances);
  return 0;
}
