// Times Arrange Diagram on 500 placed boxes: a generated file of 500 instances, each referring
// to its right and its lower neighbour in a grid of 20 x 25 (about 950 links), all placed and
// linked, then arranged five times (the layout, its fitting onto the surface and the redraw).
//   arrange_bench [--png FILE]
// prints arrange_ms (the median), and the counts of boxes and links; --png keeps a picture of the
// arranged diagram. Boxes are measured with the screen's fonts, as in the program.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "benchgrid.h"
#include "diagram/diagram.h"
#include "diagram/ui/displaylistpainter.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchgrid::BenchDiagram;
using benchgrid::BenchPlatform;
using benchgrid::GridFile;
using benchgrid::kColumns;
using benchgrid::kRows;

}  // namespace

int main(int argc, char** argv) {
  const char* png = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--png") && i + 1 < argc) {
      png = argv[++i];
    } else {
      std::fprintf(stderr, "usage: arrange_bench [--png FILE]\n");
      return 2;
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  using namespace quorvel;
  BenchPlatform platform;
  BenchDiagram bench(platform);
  if (!bench.LoadText(GridFile(), "arrange_bench.stp", "arrange_bench")) return 1;
  Diagram& diagram = bench.diagram;
  for (int n = 0; n < kRows * kColumns; ++n)
    bench.PlaceFirst((n % kColumns) * 1600, (n / kColumns) * 1200);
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
  if (png) {
    const DisplayList& list = diagram.Display();
    QImage image(QSize(list.width, list.height) / 15, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintTarget target;
    target.scale = 1.0 / 15;
    target.visibleTwips = QRectF(0, 0, list.width, list.height);
    PaintDisplayList(painter, list, target);
    painter.end();
    if (!image.save(png)) std::fprintf(stderr, "arrange_bench: %s not written\n", png);
  }
  std::printf("arrange_boxes: %d\narrange_links: %d\narrange_ms: %.1f\n", diagram.BoxCount(),
              diagram.LinkCount(), times[times.size() / 2]);
  return 0;
}
