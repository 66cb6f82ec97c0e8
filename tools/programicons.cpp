// Writes the programs' icons for the desktop's icon theme at build time, from the same drawing
// code the windows use: for each program an SVG and PNG files of 16 to 256 pixels, in the
// theme's folder layout below OUTPUT_DIR (SIZExSIZE/apps/NAME.png, scalable/apps/NAME.svg).
//   programicons OUTPUT_DIR
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <functional>

#include "converter/ui/parvaneauxwindows.h"
#include "shell/ui/toolbaricons.h"

namespace {

using Paint = std::function<void(QPainter&, const QRectF&)>;

bool Write(const QString& dir, const QString& name, const Paint& paint) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1/%2x%2/apps").arg(dir).arg(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      paint(painter, QRectF(0, 0, size, size));
    }
    if (!QDir().mkpath(folder) || !image.save(folder + "/" + name + ".png")) return false;
  }
  const QString folder = dir + "/scalable/apps";
  if (!QDir().mkpath(folder)) return false;
  QSvgGenerator svg;
  svg.setFileName(folder + "/" + name + ".svg");
  svg.setSize(QSize(48, 48));
  svg.setViewBox(QRect(0, 0, 48, 48));
  svg.setTitle(name);
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  paint(painter, QRectF(0, 0, 48, 48));
  return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: programicons OUTPUT_DIR\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QIcon trellith = quorvel::ProgramIcon();
  const bool written =
      Write(dir, "trellith",
            [&](QPainter& p, const QRectF& r) { trellith.paint(&p, r.toRect()); }) &&
      Write(dir, "parvane", quorvel::PaintAnyApPicture);
  if (!written) {
    std::fprintf(stderr, "programicons: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
