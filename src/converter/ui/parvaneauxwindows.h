// The converter's small windows: the splash shown at start, the about window and the hidden
// diagnostic window (Ctrl+Alt+T).
#pragma once

#include <QDialog>
#include <QWidget>
#include <string>

#include "converter/parvane.h"

namespace quorvel {

class QtPlatform;

class ParvaneSplash : public QWidget {
  Q_OBJECT
 public:
  ParvaneSplash(const std::string& version, const std::string& revision, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent*) override { close(); }
  void mouseReleaseEvent(QMouseEvent*) override { close(); }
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
