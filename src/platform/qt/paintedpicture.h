// A picture drawn by a paint function (logos, window pictures), centred in its widget at the
// proportions of its design, so that it stays sharp at every screen scale. Shared by both
// programs.
#pragma once

#include <QSize>
#include <QSizeF>
#include <QWidget>

class QPainter;
class QRectF;

namespace quorvel {

class PaintedPicture : public QWidget {
 public:
  using PaintFunction = void (*)(QPainter&, const QRectF&);
  PaintedPicture(PaintFunction paint, QSizeF design, QSize shown, QWidget* parent = nullptr);
  QSize sizeHint() const override { return shown_; }
  QSize minimumSizeHint() const override { return shown_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  PaintFunction paint_;
  QSizeF design_;
  QSize shown_;
};

}  // namespace quorvel
