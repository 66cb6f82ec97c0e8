// The converter's small windows: the splash shown at start, the about window and the hidden
// diagnostic window (Ctrl+Alt+T); and the pictures they share with the main window, drawn with
// QPainter so that they stay sharp at every screen scale.
#pragma once

#include <QDialog>
#include <QSize>
#include <QSizeF>
#include <QWidget>
#include <string>

#include "converter/parvane.h"
#include "platform/qt/paintedpicture.h"

class QPainter;
class QRectF;

namespace quorvel {

class QtPlatform;

// The picture of the main window with the tooltip "Any AP is accepted.": a sheet of a STEP file
// tied to its entity references by a chain link. Designed at 48 x 48.
void PaintAnyApPicture(QPainter& painter, const QRectF& rect);

// The splash picture: 6000 x 3765 twips, that is 400 x 251 at 96 dpi.
class ParvaneSplash : public QWidget {
  Q_OBJECT
 public:
  ParvaneSplash(const std::string& version, const std::string& revision, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent*) override { close(); }
  void mouseReleaseEvent(QMouseEvent*) override { close(); }
  void paintEvent(QPaintEvent*) override;
};

class ParvaneAbout : public QDialog {
  Q_OBJECT
 public:
  ParvaneAbout(Parvane& core, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Parvane& core_;
  QWidget* author_ = nullptr;
};

class ParvaneDiagnostic : public QDialog {
  Q_OBJECT
 public:
  ParvaneDiagnostic(Parvane& core, QtPlatform& platform, QWidget* parent);
};

}  // namespace quorvel
