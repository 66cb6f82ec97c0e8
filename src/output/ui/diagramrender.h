// The output pictures painted with the one display-list painter: a part of the diagram into a
// rectangle of any painter, the printed page, the clipboard's picture and the exported files.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string>

#include "diagram/displaylist.h"
#include "output/outputdevices.h"

class QPainter;

namespace quorvel {

// Paints the area of the list (twips of the drawing surface) scaled evenly into target (the
// painter's coordinates), cut at the target's edges. At one pixel per screen pixel on an
// untransformed raster painter it paints exactly what the screen shows.
void PaintDiagramArea(QPainter& painter, const DisplayList& list, const TwipsRect& area,
                      const QRectF& target);

// RenderPrintPage: the page of the given scale size on a painter whose unit is one twip: the
// header line, the two rules, the picture of the viewport and the footer with the date and time
// given (the system's long formats).
void RenderPrintPage(QPainter& painter, QSizeF pageTwips, const PageContent& page,
                     const QString& longDate, const QString& longTime);
// The current date and time in the system's long formats.
QString LongDateNow();
QString LongTimeNow();

// The picture of an area at the screen's resolution: one pixel per screen pixel of the list,
// times the device pixel ratio.
QImage RenderAreaImage(const DisplayList& list, const TwipsRect& area, double devicePixelRatio);

// Writes an SVG or PDF drawing with real curves and text, or a PNG image, through a temporary
// file that replaces the target only when complete. Empty when written, else what went wrong.
std::string WriteExportFile(const DisplayList& list, const ExportRequest& request);

// The output devices of the command line: only the file writers.
class ExportFileWriter : public OutputDevices {
 public:
  std::string WriteExport(const DisplayList& list, const ExportRequest& request) override {
    return WriteExportFile(list, request);
  }
};

}  // namespace quorvel
