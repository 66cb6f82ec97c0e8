#include "diagram/ui/displaylistpainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "platform/qt/qtplatform.h"

namespace quorvel {

QColor ColorToQt(std::int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

namespace {

constexpr double kQuarter = 1.5707963267948966;  // a quarter turn in radians

// Pointers and corner arcs look alike all over a diagram. On raster targets each look is drawn
// once, antialiased, into a small cached picture and copied from there: stroking curves is what
// a full redraw of a big diagram spends most of its time on otherwise. Printers and vector
// targets get real curves.
using SpriteKey = std::tuple<int, int, int, int, std::int32_t, std::int32_t, bool, int>;

class SpriteCache {
 public:
  template <typename Draw>
  const QImage& Get(const SpriteKey& key, int sizeDevice, double ratio, Draw draw) {
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    if (sprites_.size() > 1024) sprites_.clear();
    QImage image(sizeDevice, sizeDevice, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(1.0 / ratio, 1.0 / ratio);  // draw in device pixels
    draw(p);
    p.end();
    return sprites_.emplace(key, std::move(image)).first->second;
  }

 private:
  std::map<SpriteKey, QImage> sprites_;
};

SpriteCache& Sprites() {
  static SpriteCache cache;
  return cache;
}

// Box texts laid out once per font and kept: a redraw on the screen only copies their glyphs.
class StaticTextCache {
 public:
  const QStaticText& Get(const QFont& font, const QString& text) {
    const QString fontKey = font.key();
    if (fontKey != fontKey_ || texts_.size() > 40000) {
      texts_.clear();
      fontKey_ = fontKey;
    }
    auto it = texts_.find(text);
    if (it == texts_.end()) {
      QStaticText t(text);
      t.setTextFormat(Qt::PlainText);
      t.prepare(QTransform(), font);
      it = texts_.insert(text, t);
    }
    return *it;
  }

 private:
  QString fontKey_;
  QHash<QString, QStaticText> texts_;
};

// The lines of an instance box's text in the width: the blank after each "_" and "," is a place
// where a line may break but is not drawn; every other blank is drawn and may break a line too.
QStringList JoinedLines(const QString& text, const QFontMetricsF& metrics, double width) {
  QStringList lines;
  QString line;
  bool first = true;
  for (const QString& word : text.split(' ')) {
    if (first) {
      line = word;
      first = false;
      continue;
    }
    const bool joined = line.endsWith('_') || line.endsWith(',');
    const QString longer = line + (joined ? "" : " ") + word;
    if (metrics.horizontalAdvance(longer) <= width || line.isEmpty()) {
      line = longer;
    } else {
      lines << line;
      line = word;
    }
  }
  lines << line;
  return lines;
}

class Painter {
 public:
  Painter(QPainter& p, const DisplayList& list, const PaintTarget& t) : p_(p), list_(list), t_(t) {
    // Lines are given in screen pixels of the list; on another target they keep their size.
    pixel_ = list.twipsPerPixelX * t.scale;
    const QPaintDevice* device = p.device();
    dpi_ = device ? device->logicalDpiY() : 96;
    ratio_ = device ? device->devicePixelRatioF() : 1.0;
    raster_ = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster &&
              p.transform().isIdentity();
    // Zoomed out, lines keep one device pixel at least.
    line_ = std::max(pixel_, 1.0 / ratio_);
    // Text smaller than this many device pixels cannot be read on a raster target: there it is
    // shown as grey bars, which cost a fraction of the glyphs. Vector targets keep their text.
    constexpr double kReadablePixels = 4;
    for (int role = 0; role < 2; ++role) {
      const FontSpec& spec = role == 1 ? list.labelFont : list.entityFont;
      const double points = spec.Size > 0 ? spec.Size : 9;
      textPixels_[role] = points * 20.0 * t.scale * ratio_;
      greek_[role] = raster_ && textPixels_[role] < kReadablePixels;
    }
  }

  double X(double twips) const { return (twips - t_.originX) * t_.scale; }
  double Y(double twips) const { return (twips - t_.originY) * t_.scale; }
  QRectF Rect(const DisplayItem& i) const {
    return QRectF(QPointF(X(i.x1), Y(i.y1)), QPointF(X(i.x2), Y(i.y2))).normalized();
  }

  QPen Pen(const DisplayItem& i) const {
    QPen pen(ColorToQt(i.color));
    pen.setWidthF(std::max<double>(1, i.width) * line_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (i.style == LineStyle::Dotted) pen.setStyle(Qt::DotLine);
    return pen;
  }

  // A pen of odd device width sits on pixel centres; lines of whole pixels stay crisp.
  QPointF Snap(double x, double y, const QPen& pen) const {
    const double ratio = p_.device() ? p_.device()->devicePixelRatioF() : 1.0;
    const double devWidth = std::round(pen.widthF() * ratio);
    const double shift = static_cast<int>(devWidth) % 2 == 1 ? 0.5 / ratio : 0.0;
    return QPointF(std::floor(x * ratio) / ratio + shift, std::floor(y * ratio) / ratio + shift);
  }

  // The four fonts of a list (entity and label, bold or not), made once per painting.
  const QFont& Font(const DisplayItem& i) {
    const int key = (i.font == FontRole::Label ? 2 : 0) + (i.bold ? 1 : 0);
    if (!fontMade_[key]) {
      QFont font = FontToQt(i.font == FontRole::Label ? list_.labelFont : list_.entityFont);
      font.setBold(i.bold);
      // One point is 20 twips, whatever the target's resolution.
      const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
      font.setPointSizeF(std::max(1.0, points * 20.0 * t_.scale * 72.0 / dpi_));
      fonts_[key] = font;
      metrics_[key].emplace(font, p_.device());
      fontMade_[key] = true;
    }
    return fonts_[key];
  }
  // One cache per font of a list (entity and label, bold or not).
  const QStaticText& StaticText(const DisplayItem& i, const QString& text) {
    static StaticTextCache caches[4];
    const int key = (i.font == FontRole::Label ? 2 : 0) + (i.bold ? 1 : 0);
    return caches[key].Get(Font(i), text);
  }
  const QFontMetricsF& Metrics(const DisplayItem& i) {
    Font(i);
    return *metrics_[(i.font == FontRole::Label ? 2 : 0) + (i.bold ? 1 : 0)];
  }

  // Lines are collected while the pen stays the same and drawn in one call.
  void AddLine(const DisplayItem& i, double x1, double y1, double x2, double y2) {
    if (lines_.isEmpty() || i.color != lineColor_ || i.width != lineWidth_ ||
        i.style != lineStyle_) {
      FlushLines();
      linePen_ = Pen(i);
      lineColor_ = i.color;
      lineWidth_ = i.width;
      lineStyle_ = i.style;
    }
    lines_.append(QLineF(Snap(x1, y1, linePen_), Snap(x2, y2, linePen_)));
  }
  void FlushLines() {
    if (lines_.isEmpty()) return;
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(linePen_);
    p_.drawLines(lines_);
    lines_.clear();
  }
  // Lines still to draw go first when an item of another colour could cover them; corner arcs
  // of the colour may come before them.
  void Before(const DisplayItem& i) {
    if (lines_.isEmpty() || i.kind == DrawKind::Line) return;
    if ((i.kind == DrawKind::Arc || (i.kind == DrawKind::Rect && i.fill == kNoFill)) &&
        i.color == lineColor_)
      return;
    FlushLines();
  }

  void Paint(const DisplayItem& i) {
    switch (i.kind) {
      case DrawKind::Line: {
        AddLine(i, X(i.x1), Y(i.y1), X(i.x2), Y(i.y2));
        break;
      }
      case DrawKind::Arc: {
        const double r = i.x2 * t_.scale;
        if (raster_ && r * ratio_ < 3) {
          // Too small to show its curve: the corner it rounds, with the lines.
          const double cx = X(i.x1), cy = Y(i.y1);
          const double a0 = i.quadrant * kQuarter, a1 = a0 + kQuarter;
          const double sx = cx + r * std::cos(a0), sy = cy - r * std::sin(a0);
          const double ex = cx + r * std::cos(a1), ey = cy - r * std::sin(a1);
          const double kx = sx + ex - cx, ky = sy + ey - cy;
          AddLine(i, sx, sy, kx, ky);
          AddLine(i, kx, ky, ex, ey);
          break;
        }
        const QPen pen = Pen(i);
        const QPointF c = Snap(X(i.x1), Y(i.y1), pen);
        if (raster_) {
          const int rd = static_cast<int>(std::lround(r * ratio_));
          const int wd = std::max(1, static_cast<int>(std::lround(pen.widthF() * ratio_)));
          const int k = rd + wd + 2;
          const double shift = wd % 2 == 1 ? 0.5 : 0.0;
          const SpriteKey key{0,
                              rd,
                              wd,
                              i.quadrant,
                              i.color,
                              0,
                              pen.style() != Qt::SolidLine,
                              static_cast<int>(ratio_ * 100)};
          const QImage& sprite = Sprites().Get(key, 2 * k + 1, ratio_, [&](QPainter& sp) {
            QPen devicePen = pen;
            devicePen.setWidthF(wd);
            sp.setPen(devicePen);
            sp.drawArc(QRectF(k + shift - rd, k + shift - rd, 2 * rd, 2 * rd), i.quadrant * 90 * 16,
                       90 * 16);
          });
          p_.drawImage(QPointF(c.x() - (k + shift) / ratio_, c.y() - (k + shift) / ratio_), sprite);
          break;
        }
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        p_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), i.quadrant * 90 * 16, 90 * 16);
        break;
      }
      case DrawKind::Rect: {
        const QRectF r = Rect(i);
        if (raster_ && pixel_ < 0.75 && i.fill == kNoFill) {
          // Zoomed out, a frame's outline goes with the lines.
          AddLine(i, r.left(), r.top(), r.right(), r.top());
          AddLine(i, r.right(), r.top(), r.right(), r.bottom());
          AddLine(i, r.right(), r.bottom(), r.left(), r.bottom());
          AddLine(i, r.left(), r.bottom(), r.left(), r.top());
          break;
        }
        p_.setRenderHint(QPainter::Antialiasing, false);
        if (i.fill != kNoFill) p_.fillRect(r, ColorToQt(i.fill));
        // The outline as four bars on whole device pixels: crisp, and cheaper than a stroke.
        const QPen pen = Pen(i);
        const double w = pen.widthF();
        const QPointF a = Snap(r.left(), r.top(), pen), b = Snap(r.right(), r.bottom(), pen);
        const double x1 = a.x() - w / 2, y1 = a.y() - w / 2, x2 = b.x() + w / 2, y2 = b.y() + w / 2;
        const QColor c = ColorToQt(i.color);
        p_.fillRect(QRectF(x1, y1, x2 - x1, w), c);
        p_.fillRect(QRectF(x1, y2 - w, x2 - x1, w), c);
        p_.fillRect(QRectF(x1, y1 + w, w, y2 - y1 - 2 * w), c);
        p_.fillRect(QRectF(x2 - w, y1 + w, w, y2 - y1 - 2 * w), c);
        break;
      }
      case DrawKind::Ellipse: {
        // A ring of the border colour around a disc of the fill colour, the border inside the
        // shape as on a shape control; two fills cost less than stroking a circle.
        const QRectF r = Rect(i);
        const double d = std::min(r.width(), r.height());
        const double w = std::min(std::max<double>(1, i.width) * line_, d / 2);
        auto drawRing = [&](QPainter& painter, const QRectF& circle, double width) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(ColorToQt(i.color));
          painter.drawEllipse(circle);
          if (i.fill != kNoFill && i.fill != i.color) {
            painter.setBrush(ColorToQt(i.fill));
            painter.drawEllipse(circle.adjusted(width, width, -width, -width));
          }
        };
        if (raster_) {
          const int dd = std::max(1, static_cast<int>(std::lround(d * ratio_)));
          const double wd = w * ratio_;
          const SpriteKey key{1,      dd,    static_cast<int>(std::lround(wd * 16)), 0, i.color,
                              i.fill, false, static_cast<int>(ratio_ * 100)};
          const QImage& sprite = Sprites().Get(
              key, dd + 2, ratio_, [&](QPainter& sp) { drawRing(sp, QRectF(1, 1, dd, dd), wd); });
          const double left = std::round((r.center().x() - d / 2) * ratio_) - 1;
          const double top = std::round((r.center().y() - d / 2) * ratio_) - 1;
          p_.drawImage(QPointF(left / ratio_, top / ratio_), sprite);
          break;
        }
        p_.setRenderHint(QPainter::Antialiasing, true);
        drawRing(p_, QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d), w);
        break;
      }
      case DrawKind::Dot:
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.fillRect(QRectF(X(i.x1), Y(i.y1), line_, line_), ColorToQt(i.color));
        break;
      case DrawKind::Box:
      case DrawKind::Label: {
        const QRectF r = Rect(i);
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.fillRect(r, ColorToQt(i.fill));
        const int role = i.font == FontRole::Label ? 1 : 0;
        if (greek_[role]) {
          GreyBars(i, r, textPixels_[role] / ratio_);
          break;
        }
        // The text is cut at the box's edges, as in a text box.
        p_.setFont(Font(i));
        p_.setPen(ColorToQt(i.color));
        const QRectF inner = r.adjusted(pixel_, 0, -pixel_, 0);
        const QString text = TextToQt(i.text);
        // One line that fits needs neither line breaking nor cutting: drawn at its baseline,
        // which costs a fraction of laying it out in the box.
        const QFontMetricsF& m = Metrics(i);
        if (!text.contains(' ') && !text.contains('\n') && m.height() <= inner.height()) {
          if (raster_) {
            const QStaticText& laidOut = StaticText(i, text);
            if (laidOut.size().width() <= inner.width()) {
              p_.drawStaticText(inner.topLeft(), laidOut);
              break;
            }
          } else if (m.horizontalAdvance(text) <= inner.width()) {
            p_.drawText(QPointF(inner.left(), inner.top() + m.ascent()), text);
            break;
          }
        }
        if (!i.joinedText) {
          p_.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
          break;
        }
        // One text run per line, so that exported text reads as the entity's name.
        QRectF line = inner;
        for (const QString& part : JoinedLines(text, m, inner.width())) {
          if (line.height() <= 0) break;
          p_.drawText(line, Qt::AlignLeft | Qt::AlignTop, part);
          line.setTop(line.top() + m.lineSpacing());
        }
        break;
      }
    }
  }

  // Text too small to read: a bar in a colour between the text's and the background's per line
  // the text would take, about as long as the text (half an em a character).
  void GreyBars(const DisplayItem& i, const QRectF& r, double em) {
    const QColor text = ColorToQt(i.color), back = ColorToQt(i.fill);
    const QColor grey((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                      (text.blue() + back.blue()) / 2);
    const double width = r.width() - 2 * pixel_;
    const double lineHeight = em * 1.2;
    if (width <= 0 || lineHeight <= 0) return;
    double rest = static_cast<double>(i.text.size()) * em * 0.5;
    for (double top = r.top() + em * 0.3; rest > 0 && top + em * 0.6 <= r.bottom();
         top += lineHeight) {
      p_.fillRect(QRectF(r.left() + pixel_, top, std::min(rest, width), std::max(em * 0.6, 1.0 / ratio_)), grey);
      rest -= width;
    }
  }

  bool Visible(const DisplayItem& i) const {
    if (t_.visibleTwips.isEmpty()) return true;
    double x1 = std::min(i.x1, i.x2), x2 = std::max(i.x1, i.x2);
    double y1 = std::min(i.y1, i.y2), y2 = std::max(i.y1, i.y2);
    if (i.kind == DrawKind::Arc) {
      x1 = i.x1 - i.x2, x2 = i.x1 + i.x2, y1 = i.y1 - i.x2, y2 = i.y1 + i.x2;
    } else if (i.kind == DrawKind::Dot) {
      x2 = x1, y2 = y1;
    }
    const double pad = std::max<double>(1, i.width) * list_.twipsPerPixelX;
    const QRectF& v = t_.visibleTwips;
    return x2 + pad >= v.left() && x1 - pad <= v.right() && y2 + pad >= v.top() &&
           y1 - pad <= v.bottom();
  }

 private:
  QPainter& p_;
  const DisplayList& list_;
  const PaintTarget& t_;
  double pixel_ = 1;
  double line_ = 1;  // the width of a line of one pixel
  double textPixels_[2] = {};  // font heights in device pixels: entity, label
  bool greek_[2] = {};         // text shown as grey bars
  int dpi_ = 96;
  double ratio_ = 1;     // device pixels per unit of the target
  bool raster_ = false;  // pixels are copied, not drawn as shapes
  QFont fonts_[4];
  std::optional<QFontMetricsF> metrics_[4];
  bool fontMade_[4] = {};
  QList<QLineF> lines_;  // lines of one pen waiting to be drawn
  QPen linePen_;
  std::int32_t lineColor_ = 0;
  std::int16_t lineWidth_ = 0;
  LineStyle lineStyle_ = LineStyle::Solid;
};

}  // namespace

void PaintDisplayList(QPainter& painter, const DisplayList& list, const PaintTarget& target) {
  painter.save();
  Painter p(painter, list, target);
  const QRectF all(QPointF(p.X(0), p.Y(0)), QPointF(p.X(list.width), p.Y(list.height)));
  painter.fillRect(
      target.visibleTwips.isEmpty()
          ? all
          : QRectF(QPointF(p.X(target.visibleTwips.left()), p.Y(target.visibleTwips.top())),
                   QPointF(p.X(target.visibleTwips.right()), p.Y(target.visibleTwips.bottom()))),
      ColorToQt(list.background));
  for (const DisplayItem& item : list.items) {
    if (!p.Visible(item)) continue;
    p.Before(item);
    p.Paint(item);
  }
  p.FlushLines();
  painter.restore();
}

}  // namespace quorvel
