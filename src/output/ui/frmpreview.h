// The print preview frmPreview: the page rendered once, reduced to three quarters of the screen's
// height in the printer's orientation, with "&Print" and "&Close". Its tag carries the user's
// choice back to the print command: "print", or empty for close (the close box, Escape).
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include "output/outputdevices.h"
#include "output/pagelayout.h"
#include "platform/qt/releasekeydialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace quorvel {

class frmPreview : public ReleaseKeyDialog {
  Q_OBJECT
 public:
  frmPreview(double twipsPerPixel, QWidget* parent);

  // RenderPrintPage into the window: keeps the page (of the printer's scale size in twips)
  // with the date and time of now.
  void RenderPage(const PageContent& page, QSizeF pageTwips);
  // Sizes Picture1 for the orientation and the screen's height (twips), draws the whole page
  // stretched onto it and arranges the controls.
  void ShowPreview(int orientation, double screenHeightTwips, const QString& printerName);

  const QString& Tag() const { return tag_; }
  const QImage& Picture() const { return picture_; }

 protected:
  void EnterReleased() override { cmdPrint_Click(); }
  void EscapeReleased() override { cmdCancel_Click(); }
  // The close box and the system act as "&Close".
  void reject() override { cmdCancel_Click(); }

 private:
  void cmdPrint_Click();
  void cmdCancel_Click();
  void ControlsSize(const QString& printerName);
  int Px(double twips) const;

  double tpp_;
  PreviewDesign design_;
  PreviewSize size_{7000, 9900};  // Picture1 in twips
  PageContent page_;
  QSizeF pageTwips_;
  QString date_, time_;
  QImage picture_;
  QString tag_;
  QLabel* label1_ = nullptr;
  QWidget* image1_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QFrame* picMain_ = nullptr;
  QWidget* picture1_ = nullptr;
};

}  // namespace quorvel
