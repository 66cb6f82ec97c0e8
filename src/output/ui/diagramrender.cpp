#include "output/ui/diagramrender.h"

#include <QDateTime>
#include <QFont>
#include <QIODevice>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "diagram/ui/displaylistpainter.h"
#include "output/pagelayout.h"
#include "platform/qt/qtplatform.h"
#include "platform/replacingfile.h"

namespace quorvel {

namespace {

// The exported file as a device for Qt's writers: the bytes go through a ReplacingFile, so the
// old file stays until the new one has reached the disk. The painters' writers do not look at
// the result of a write; Commit does.
class ReplacingFileDevice : public QIODevice {
 public:
  bool Open(const std::string& path) {
    return file_.Open(path) && QIODevice::open(QIODevice::WriteOnly);
  }
  // Puts the file in the target's place when the drawing was complete and every write went
  // well; otherwise drops it.
  bool Commit(bool complete) {
    QIODevice::close();
    if (complete) return file_.Commit();
    file_.Discard();
    return false;
  }
  const std::string& Cause() const { return file_.Cause(); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return file_.Write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
  }

 private:
  ReplacingFile file_;
};

QRectF ToQt(const TwipsRect& r) { return QRectF(r.Left, r.Top, r.Width, r.Height); }

// The area in screen pixels of the list, and as whole pixels (never less than one).
QRectF ScreenRect(const DisplayList& list, const TwipsRect& area) {
  return QRectF(0, 0, area.Width / list.twipsPerPixelX, area.Height / list.twipsPerPixelY);
}
QSize ScreenPixels(const DisplayList& list, const TwipsRect& area, double scale) {
  const QRectF r = ScreenRect(list, area);
  return QSize(std::max(1, static_cast<int>(std::lround(r.width() * scale))),
               std::max(1, static_cast<int>(std::lround(r.height() * scale))));
}

}  // namespace

void PaintDiagramArea(QPainter& painter, const DisplayList& list, const TwipsRect& area,
                      const QRectF& target) {
  if (area.Empty() || target.isEmpty()) return;
  PaintTarget t;
  t.scale = target.width() / area.Width;
  // The list's origin is placed so that the area's corner lands on the target's corner.
  t.originX = area.Left - target.left() / t.scale;
  t.originY = area.Top - target.top() / t.scale;
  t.visibleTwips = ToQt(area);
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  PaintDisplayList(painter, list, t);
  painter.restore();
}

void RenderPrintPage(QPainter& p, QSizeF pageTwips, const PageContent& page,
                     const QString& longDate, const QString& longTime) {
  const PageLayout layout = PrintPageLayout(pageTwips.width(), pageTwips.height());
  p.save();
  QFont font(kPageFontName);
  // Ten points are 200 twips, the painter's unit, on every device.
  font.setPixelSize(static_cast<int>(kPageFontSize * 20));
  font.setBold(false);
  p.setFont(font);
  p.setPen(Qt::black);
  const double line = p.fontMetrics().height();
  p.drawText(QRectF(layout.HeaderX, layout.HeaderY, pageTwips.width() - layout.HeaderX, line),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, TextToQt(page.header));
  QPen rule(Qt::black);
  rule.setWidthF(15);  // one screen pixel
  p.setPen(rule);
  for (const TwipsLine& l : {layout.HeaderRule, layout.FooterRule})
    p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));

  // PaintViewportImage: the viewport's picture, the viewport's size in twips on the page.
  const TwipsRect dest = ViewportImageDestination(
      pageTwips.width(), pageTwips.height(), page.viewport.Width, page.viewport.Height, page.fit);
  PaintDiagramArea(p, page.list, page.viewport, ToQt(dest));

  p.setPen(Qt::black);
  p.drawText(QRectF(layout.FooterX, layout.FooterY, pageTwips.width() - layout.FooterX, line),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
             TextToQt(PageFooterText(TextFromQt(longDate), TextFromQt(longTime))));
  p.restore();
}

QString LongDateNow() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
}

QString LongTimeNow() {
  return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
}

QImage RenderAreaImage(const DisplayList& list, const TwipsRect& area, double ratio) {
  QImage image(ScreenPixels(list, area, ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(ColorToQt(list.background));
  QPainter p(&image);
  PaintDiagramArea(p, list, area, ScreenRect(list, area));
  p.end();
  return image;
}

std::string WriteExportFile(const DisplayList& list, const ExportRequest& request) {
  if (request.area.Empty()) return "The diagram is empty.";
  if (request.format == ExportFormat::None) return "Unknown file type.";
  ReplacingFileDevice file;
  if (!file.Open(request.path)) return file.Cause();
  const QSize pixels = ScreenPixels(list, request.area, 1);
  bool painted = false;
  switch (request.format) {
    case ExportFormat::Svg: {
      // One SVG unit is one screen pixel of the list.
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setResolution(96);
      svg.setSize(pixels);
      svg.setViewBox(QRectF(QPointF(0, 0), QSizeF(pixels)));
      svg.setTitle("Trellith diagram");
      QPainter p;
      if (!p.begin(&svg)) break;
      PaintDiagramArea(p, list, request.area, ScreenRect(list, request.area));
      painted = p.end();
      break;
    }
    case ExportFormat::Pdf: {
      // One unit of the page is one twip; the page is as large as the drawing.
      QPdfWriter pdf(&file);
      pdf.setCreator("Trellith");
      pdf.setTitle("Trellith diagram");
      pdf.setResolution(1440);
      pdf.setPageSize(QPageSize(QSizeF(request.area.Width / 20, request.area.Height / 20),
                                QPageSize::Point, QString(), QPageSize::ExactMatch));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter p;
      if (!p.begin(&pdf)) break;
      PaintDiagramArea(p, list, request.area,
                       QRectF(0, 0, request.area.Width, request.area.Height));
      painted = p.end();
      break;
    }
    case ExportFormat::Png: {
      const QImage image = RenderAreaImage(list, request.area, request.scale);
      painted = image.save(&file, "PNG");
      break;
    }
    case ExportFormat::None:
      break;
  }
  // A write that failed says why; a drawing that failed without one was never written.
  if (!file.Commit(painted))
    return file.Cause().empty() ? "The drawing could not be made." : file.Cause();
  return {};
}

}  // namespace quorvel
