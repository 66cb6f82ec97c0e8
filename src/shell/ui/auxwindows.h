// The diagram tool's small windows: the splash shown during start-up, the about window, the tip
// of the day, the file information window and the hidden diagnostic window (Ctrl+Alt+T), and
// AuxWindows, which keeps the single instance of each for the main window. Their texts and
// rules are in the core (shell/splash, tipoftheday, fileinfo, diagnostics).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <string>

#include "model/statistics.h"
#include "part21/headerfields.h"
#include "platform/qt/releasekeydialog.h"
#include "shell/diagnostics.h"
#include "shell/tipoftheday.h"

class QLabel;

namespace quorvel {

class frmHaupt;
class QtPlatform;

// The splash picture of 6000 x 3765 twips with the program's name, version and the start-up
// status line; it closes itself two seconds after it was loaded, on a click and on a key.
class frmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  // lblFortschritt: the status text in the colour given (-1 for the default).
  void SetStatus(const QString& text, int color);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override { close(); }
  void keyReleaseEvent(QKeyEvent*) override { close(); }

 private:
  QLabel* lblFortschritt_ = nullptr;
};

class frmAbout : public ReleaseKeyDialog {
  Q_OBJECT
 public:
  frmAbout(QtPlatform& platform, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void EnterReleased() override { close(); }

 private:
  QtPlatform& platform_;
  QWidget* image2_ = nullptr;
  QWidget* label8_ = nullptr;
  QWidget* label3_ = nullptr;
};

class frmTip : public ReleaseKeyDialog {
  Q_OBJECT
 public:
  frmTip(QtPlatform& platform, QWidget* parent);
  TipOfTheDay& core() { return core_; }

 protected:
  void EnterReleased() override { NextTip(); }

 private:
  void NextTip();
  TipOfTheDay core_;
  QLabel* lblTipText_ = nullptr;
};

class frmFileInfo : public ReleaseKeyDialog {
  Q_OBJECT
 public:
  // With decoded the header strings show their escapes decoded; stats: the parsed table's
  // statistics, or null while the file is not parsed.
  frmFileInfo(const HeaderFields& header, bool decoded, const FileStatistics* stats,
              QWidget* parent);

 protected:
  void EnterReleased() override { close(); }

 private:
  static QWidget* StatisticsPage(const FileStatistics* stats);
};

class frmSecret : public ReleaseKeyDialog {
  Q_OBJECT
 public:
  frmSecret(const QString& text, QWidget* parent);
};

// What the window system says about the screen and the operating system.
ScreenFacts CurrentScreenFacts(QtPlatform& platform);

class AuxWindows {
 public:
  AuxWindows(frmHaupt& core, QtPlatform& platform, QWidget* mainWindow);

  // Start-up: shows the splash if needed, with a status text; at the end of start-up the splash
  // comes to the front and closes itself when its time is up.
  void SplashStatus(const std::string& text, int color);
  void SplashToFront();
  void ShowAbout();
  void ShowTipOfTheDay();
  void ShowFileInfo();  // modal
  void ShowDiagnostics();
  // Shutdown: the windows in the order about, file information, diagnostic, splash, tip.
  void UnloadAll();

  frmSplash* splash() const { return splash_; }
  frmAbout* about() const { return about_; }
  frmTip* tip() const { return tip_; }
  frmSecret* secret() const { return secret_; }

 private:
  frmHaupt& core_;
  QtPlatform& platform_;
  QWidget* main_;
  QPointer<frmSplash> splash_;
  QPointer<frmAbout> about_;
  QPointer<frmTip> tip_;
  QPointer<frmFileInfo> fileInfo_;
  QPointer<frmSecret> secret_;
};

}  // namespace quorvel
