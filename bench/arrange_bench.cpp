// Times Arrange Diagram on 500 placed boxes: a generated file of 500 instances, each referring
// to its right and its lower neighbour in a grid of 20 x 25 (about 950 links), all placed and
// linked, then arranged five times (the layout, its fitting onto the surface and the redraw).
//   arrange_bench
// prints arrange_ms (the median), and the counts of boxes and links.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "platform/headlessplatform.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kColumns = 20;
constexpr int kRows = 25;

std::string GridFile() {
  std::string text = "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('grid');\r\nENDSEC;\r\nDATA;\r\n";
  auto ref = [&](int n) { text.append(",#").append(std::to_string(n)); };
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int n = r * kColumns + c + 1;
      text.append("#").append(std::to_string(n)).append("=GRID_NODE('n'");
      if (c + 1 < kColumns) ref(n + 1);
      if (r + 1 < kRows) ref(n + kColumns);
      text.append(",1.5);\r\n");
    }
  return text.append("ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

}  // namespace

int main() {
  using namespace quorvel;
  HeadlessPlatform platform;
  platform.quiet = true;
  WindowState window;
  StepSession session(platform, window);
  UserSettings settings;
  Diagram diagram(platform, session, settings);
  const auto file = std::filesystem::temp_directory_path() / "arrange_bench.stp";
  std::ofstream(file, std::ios::binary) << GridFile();
  OpenStepFile(session, file.string());
  ParseStepFile(session);
  std::filesystem::remove(file);
  if (!session.tableComplete) {
    std::fprintf(stderr, "arrange_bench: the generated file did not parse\n");
    return 1;
  }
  diagram.InstanceTableReplaced();
  diagram.View.FensterWidth = 1600 * 15;
  diagram.View.FensterHeight = 1000 * 15;
  for (int n = 0; n < kRows * kColumns; ++n) {
    ListState& list = window.lists["cmbEntityWahl"];
    list.selected = 0;
    diagram.PlacePointX = (n % kColumns) * 1600;
    diagram.PlacePointY = (n / kColumns) * 1200;
    diagram.AddItemToDiagram();
  }
  diagram.MachMaFrisch();

  std::vector<double> times;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = Clock::now();
    if (!diagram.ArrangeDiagram()) {
      std::fprintf(stderr, "arrange_bench: the diagram was not arranged\n");
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("arrange_boxes: %d\narrange_links: %d\narrange_ms: %.1f\n", diagram.BoxCount(),
              diagram.LinkCount(), times[times.size() / 2]);
  return 0;
}
