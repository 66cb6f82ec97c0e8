// The converter's main window in Qt: draws the core's window state and hands every click, check
// box, menu command and timer tick to the core procedure of the same name.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <initializer_list>

#include "converter/parvane.h"
#include "platform/qt/busycursor.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace quorvel {

class QtPlatform;

class ParvaneMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  ParvaneMainWindow(Parvane& core, QtPlatform& platform, QWidget* parent = nullptr);
  ~ParvaneMainWindow() override;

  // Shows what the core's window state says.
  void Draw();
  void ShowSplash();
  void ShowAbout();
  void ShowDiagnostic();

  // Milliseconds waited after the settings are written at closing.
  int closeDelayMs = 500;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The parts of the window, built in this order by the constructor.
  QWidget* BuildHeader();
  QWidget* BuildFileGroup();
  QWidget* BuildOptionsGroup();
  QWidget* BuildConversionGroup();
  void BuildBody(QWidget* header, std::initializer_list<QWidget*> groups);
  void BuildStatusBar();
  void SetTabOrder();
  void ConnectControls();
  void BuildMenus();
  void StartTimers();
  void SetStartSize();

  void Run(void (Parvane::*handler)());
  QWidget* Add(QWidget* widget, const char* name);
  void FitHeightToText(int width);

  Parvane& core_;
  QtPlatform& platform_;
  QMap<QString, QWidget*> widgets_;
  QMap<QString, QAction*> actions_;
  QProgressBar* barFileBar_ = nullptr;
  QProgressBar* barProgress_ = nullptr;
  QLabel* status_ = nullptr;
  QWidget* content_ = nullptr;  // everything below the menu bar, inside a scroll area
  BusyCursor busyCursor_{Qt::WaitCursor};
};

}  // namespace quorvel
