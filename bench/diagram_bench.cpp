// Times the diagram's full redraw into a display list and the painting of that list, on a
// generated file with 500 placed boxes and about 950 links between them (all route kinds, some
// dotted, some coloured).
//   diagram_bench [--png FILE] [--scale 2] [--big PART21_FILE]
// prints display_list_ms and paint_ms (medians of 25 runs), the time to redraw one dragged box,
// and the counts of boxes, links and display-list items; then the time to refill the full item
// list of a 32,767-instance file with 500 boxes placed. --png keeps the painted picture.
// Last, 5,000 boxes with 10,000 links painted into the window's 1600 x 1000 pixels at 100 % and
// at 25 % zoom: paint_5000_ms, paint_5000_25_ms (DIAGRAM_BENCH_5000_PNG=FILE keeps the picture).
// --big places 30,000 boxes from a large Part 21 file (bench/run.sh passes its 32,767-instance
// file) and prints the time and the process's peak memory for the full redraw, saving the
// diagram file and exporting it as SVG.
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchgrid.h"
#include "diagram/diagram.h"
#include "diagram/ui/displaylistpainter.h"
#include "diagramfile/diagramfile.h"
#include "output/output.h"
#include "output/ui/diagramrender.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchgrid::BenchDiagram;
using benchgrid::BenchPlatform;
using benchgrid::GridFile;
using benchgrid::kColumns;
using benchgrid::kRows;

// The big case: 5,000 instances in 50 columns and 100 rows, each referring to its right and its
// lower neighbour, the first 150 to the one diagonally below too: 10,000 links.
constexpr int kBigColumns = 50;
constexpr int kBigRows = 100;

std::string BigGridFile() {
  std::string text = "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('big');\r\nENDSEC;\r\nDATA;\r\n";
  auto ref = [&](int n) { text.append(",#").append(std::to_string(n)); };
  for (int r = 0; r < kBigRows; ++r)
    for (int c = 0; c < kBigColumns; ++c) {
      const int n = r * kBigColumns + c + 1;
      text.append("#").append(std::to_string(n)).append("=N('n'");
      if (c + 1 < kBigColumns) ref(n + 1);
      if (r + 1 < kBigRows) ref(n + kBigColumns);
      if (n <= 150) ref(n + kBigColumns + 1);
      text.append(");\r\n");
    }
  return text.append("ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

// 32,767 instances in a chain, for refilling the full item list.
std::string ChainFile() {
  std::string text = "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('chain');\r\nENDSEC;\r\nDATA;\r\n";
  for (int n = 1; n <= 32767; ++n) {
    text.append("#").append(std::to_string(n)).append("=CHAIN_LINK('c'");
    if (n > 1) text.append(",#").append(std::to_string(n - 1));
    text.append(");\r\n");
  }
  return text.append("ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// 30,000 boxes of a large file on one surface, then the commands that walk the whole diagram.
int BigDiagram(quorvel::Platform& platform, const char* path) {
  using namespace quorvel;
  BenchDiagram bench(platform);
  if (!bench.Load(path, "diagram_bench")) return 1;
  Diagram& diagram = bench.diagram;
  constexpr int kBoxes = 30000;
  const auto t0 = Clock::now();
  for (int n = 0; n < kBoxes && diagram.BoxCount() < kBoxes; ++n)
    if (!bench.PlaceFirst((n % 150) * 215, (n / 150) * 160)) break;
  const auto t1 = Clock::now();
  diagram.MachMaFrisch();
  const std::size_t items = diagram.Display().items.size();
  const auto t2 = Clock::now();
  const auto trl = std::filesystem::temp_directory_path() / "diagram_bench_big.trl";
  const auto svg = std::filesystem::temp_directory_path() / "diagram_bench_big.svg";
  DiagramFile file(platform, bench.session, bench.settings, diagram);
  const bool saved = file.WriteDiagramFile(trl.string());
  const auto t3 = Clock::now();
  Output output(bench.session, bench.settings, diagram);
  ExportFileWriter writer;
  output.Devices = &writer;
  const bool exported = output.ExportDiagram(svg.string());
  const auto t4 = Clock::now();
  std::printf("big_boxes: %d\nbig_links: %d\nbig_display_items: %zu\n", diagram.BoxCount(),
              diagram.LinkCount(), items);
  std::printf("big_place_ms: %.0f\nbig_redraw_ms: %.0f\nbig_save_ms: %.0f%s\nbig_svg_ms: %.0f%s\n",
              Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), saved ? "" : " (failed)", Ms(t3, t4),
              exported ? "" : " (failed)");
  std::printf("big_peak_mb: %ld\n", PeakMegabytes());
  std::filesystem::remove(trl);
  std::filesystem::remove(svg);
  return saved && exported ? 0 : 1;
}

// 5,000 boxes and 10,000 links over the whole surface, painted as the window paints them into a
// window of 1600 x 1000 pixels: its visible part in twips at 100 % (the top-left corner, a third
// of the diagram) and at 25 % (all of it). Prints the medians of 25 runs.
int FiveThousand(quorvel::Platform& platform, double scale) {
  using namespace quorvel;
  BenchDiagram bench(platform);
  if (!bench.LoadText(BigGridFile(), "diagram_bench_5000.stp", "diagram_bench")) return 1;
  Diagram& diagram = bench.diagram;
  for (int n = 1; n <= kBigRows * kBigColumns; ++n)
    if (!bench.PlaceFirst(((n - 1) % kBigColumns) * 650 + (n % 3) * 30,
                          ((n - 1) / kBigColumns) * 325))
      break;
  for (std::int32_t i = 1; i <= diagram.LinkCount(); ++i) {
    diagram.Link(i).Shape = static_cast<std::int16_t>(i % 3);
    if (i % 5 == 0) diagram.Link(i).Style = 2;
  }
  diagram.MachMaFrisch();
  QImage image(QSize(1600, 1000) * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  std::vector<double> build, paint100, paint25;
  std::size_t items = 0;
  for (int run = 0; run < 25; ++run) {
    const auto t0 = Clock::now();
    const DisplayList& list = diagram.Display();
    const auto t1 = Clock::now();
    items = list.items.size();
    std::vector<double>* times[] = {&paint100, &paint25};
    const double zooms[] = {1.0, 0.25};
    for (int z = 0; z < 2; ++z) {
      const auto a = Clock::now();
      QPainter painter(&image);
      PaintTarget target;
      const double tpp = 15 / zooms[z];
      target.scale = 1.0 / tpp;
      target.visibleTwips = QRectF(0, 0, 1600 * tpp, 1000 * tpp);
      painter.setClipRect(QRect(0, 0, 1600, 1000));
      PaintDisplayList(painter, list, target);
      painter.end();
      times[z]->push_back(Ms(a, Clock::now()));
    }
    build.push_back(Ms(t0, t1));
  }
  if (const char* png = std::getenv("DIAGRAM_BENCH_5000_PNG")) image.save(png);
  std::printf("boxes_5000: %d\nlinks_5000: %d\ndisplay_items_5000: %zu\n", diagram.BoxCount(),
              diagram.LinkCount(), items);
  std::printf("display_list_5000_ms: %.3f\npaint_5000_ms: %.3f\npaint_5000_25_ms: %.3f\n",
              Median(build), Median(paint100), Median(paint25));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* png = nullptr;
  const char* big = nullptr;
  double scale = 1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--png") && i + 1 < argc) {
      png = argv[++i];
    } else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) {
      scale = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--big") && i + 1 < argc) {
      big = argv[++i];
    } else {
      std::fprintf(stderr, "usage: diagram_bench [--png FILE] [--scale 2] [--big PART21_FILE]\n");
      return 2;
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  using namespace quorvel;
  BenchPlatform platform;
  if (big) return BigDiagram(platform, big);
  BenchDiagram bench(platform);
  if (!bench.LoadText(GridFile(), "diagram_bench.stp", "diagram_bench")) return 1;
  Diagram& diagram = bench.diagram;

  // Place every instance in grid order, each a little off the grid so routes bend.
  for (int n = 0; n < kRows * kColumns; ++n)
    bench.PlaceFirst((n % kColumns) * 1600 + (n % 3) * 90, (n / kColumns) * 1200 + (n % 4) * 120);
  for (std::int32_t i = 1; i <= diagram.LinkCount(); ++i) {
    diagram.Link(i).Shape = static_cast<std::int16_t>(i % 3);
    if (i % 5 == 0) diagram.Link(i).Style = 2;
  }
  for (std::int32_t b = 7; b <= diagram.BoxCount(); b += 7) diagram.Box(b).BoxForeColor = 0xC04000;

  std::vector<double> build, paint, drag;
  std::size_t items = 0;
  QImage image(QSize(1600, 1000) * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  for (int run = 0; run < 25; ++run) {
    const auto t0 = Clock::now();
    diagram.MachMaFrisch();
    const DisplayList& list = diagram.Display();
    const auto t1 = Clock::now();
    items = list.items.size();
    QPainter painter(&image);
    PaintTarget target;
    target.scale = 1.0 / 15;
    target.visibleTwips = QRectF(0, 0, 1600 * 15, 1000 * 15);
    PaintDisplayList(painter, list, target);
    painter.end();
    const auto t2 = Clock::now();
    // One box dragged: its links erased and drawn again, then the list for the screen.
    const std::int32_t box = 1 + (run * 37) % diagram.BoxCount();
    diagram.DraggedBox = box;
    diagram.KästchenVerbinden(box, bench.settings.ColorBack);
    diagram.KästchenVerbinden(box, diagram.Box(box).BoxForeColor);
    diagram.Display();
    diagram.DraggedBox = 0;
    const auto t3 = Clock::now();
    build.push_back(Ms(t0, t1));
    paint.push_back(Ms(t1, t2));
    drag.push_back(Ms(t2, t3));
  }
  // The full item list of a 32,767-instance file with 500 boxes placed.
  std::vector<double> refill;
  {
    BenchDiagram chain(platform);
    if (!chain.LoadText(ChainFile(), "diagram_bench_chain.stp", "diagram_bench")) return 1;
    for (int n = 0; n < 500; ++n) {
      chain.window.lists["cmbEntityWahl"].selected = n * 60;
      chain.diagram.PlacePointX = (n % 20) * 1500;
      chain.diagram.PlacePointY = (n / 20) * 1200;
      chain.diagram.AddItemToDiagram();
    }
    for (int run = 0; run < 21; ++run) {
      const auto t0 = Clock::now();
      chain.diagram.ListMode = "Attribute";
      chain.diagram.ListeUmschalten();
      refill.push_back(Ms(t0, Clock::now()));
    }
    std::printf("list_entries: %zu\n", chain.window.lists["cmbEntityWahl"].items.size());
  }

  if (png && !image.save(png)) {
    std::fprintf(stderr, "diagram_bench: cannot write %s\n", png);
    return 1;
  }
  std::printf("boxes: %d\nlinks: %d\ndisplay_items: %zu\n", diagram.BoxCount(), diagram.LinkCount(),
              items);
  std::printf("display_list_ms: %.3f\npaint_ms: %.3f\ndrag_redraw_ms: %.3f\nlist_refill_ms: %.3f\n",
              Median(build), Median(paint), Median(drag), Median(refill));
  return FiveThousand(platform, scale);
}
