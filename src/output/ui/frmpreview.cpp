/*
 * Shows one raster image of the page in a modal dialog and records whether the user wants it
 * printed. RenderPage stores the content, page size and time, and ShowPreview then paints them
 * into picture_ and lays out the controls, so calling them the other way round draws stale or no
 * content. The picture widget paints straight from picture_. Both buttons set tag_ before they end
 * the dialog, so the caller can read it afterwards.
 */
#include "output/ui/frmpreview.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "output/ui/diagramrender.h"
#include "platform/qt/paintedpicture.h"
#include "platform/qt/qtplatform.h"
#include "platform/qt/quorvellogo.h"

namespace quorvel {

namespace {

// Picture1: the reduced page.
class PagePicture : public QWidget {
 public:
  PagePicture(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setObjectName("Picture1");
    // Qt does not erase the background for this widget, so paintEvent has to fill the whole
    // rectangle itself before it draws the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPointF(0, 0), image_);
  }

 private:
  // Refers to the dialog's picture_, so an image assigned there later is the one painted next.
  const QImage& image_;
};

}  // namespace

// Px divides by tpp_, so a ratio of zero or less becomes 15 before the constructor's first call to
// Px.
frmPreview::frmPreview(double twipsPerPixel, QWidget* parent)
    : ReleaseKeyDialog(parent), tpp_(twipsPerPixel > 0 ? twipsPerPixel : 15) {
  setObjectName("frmPreview");
  setWindowTitle("Print Preview");
  setModal(true);

  label1_ = new QLabel(" Print Preview", this);
  label1_->setObjectName("Label1");
  QFont big = label1_->font();
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  label1_->setFont(big);
  image1_ = new PaintedPicture(PaintQuorvelLogo, QSizeF(101, 43), QSize(Px(870), Px(375)), this);
  image1_->setObjectName("Image1");
  cmdPrint_ = new QPushButton("&Print", this);
  cmdPrint_->setObjectName("cmdPrint");
  cmdCancel_ = new QPushButton("&Close", this);
  cmdCancel_->setObjectName("cmdCancel");
  for (QPushButton* b : {cmdPrint_, cmdCancel_}) b->setAutoDefault(false);
  connect(cmdPrint_, &QPushButton::clicked, this, &frmPreview::cmdPrint_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmPreview::cmdCancel_Click);
  picMain_ = new QFrame(this);
  picMain_->setObjectName("picMain");
  picMain_->setFrameStyle(QFrame::Box | QFrame::Plain);
  picMain_->setLineWidth(1);
  picture1_ = new PagePicture(picture_, picMain_);
  cmdPrint_->setFocus();
}

int frmPreview::Px(double twips) const { return static_cast<int>(std::lround(twips / tpp_)); }

void frmPreview::RenderPage(const PageContent& page, QSizeF pageTwips) {
  page_ = page;
  pageTwips_ = pageTwips;
  date_ = LongDateNow();
  time_ = LongTimeNow();
}

void frmPreview::ShowPreview(int orientation, double screenHeightTwips,
                             const QString& printerName) {
  size_ = PreviewPictureSize(orientation, screenHeightTwips, size_);
  const double ratio = devicePixelRatioF();
  const QSize logical(Px(size_.Width), Px(size_.Height));
  // The image has physical pixels but is painted in logical ones: at ratio 2, a logical 400 x 600
  // becomes 800 x 1200, and the scale below still uses 400 x 600.
  picture_ = QImage(logical * ratio, QImage::Format_RGB32);
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(Qt::white);
  if (!pageTwips_.isEmpty()) {
    // The whole page, stretched onto the whole picture.
    QPainter p(&picture_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(logical.width() / pageTwips_.width(), logical.height() / pageTwips_.height());
    RenderPrintPage(p, pageTwips_, page_, date_, time_);
  }
  ControlsSize(printerName);
}

void frmPreview::ControlsSize(const QString& printerName) {
  // The qualifier is needed because this method hides the free function of the same name.
  const PreviewLayout l = quorvel::ControlsSize(design_, size_, TextFromQt(printerName));
  const int buttonHeight = Px(375);
  const int top = Px(design_.PicMainTop - 120) - buttonHeight;
  // The frame is one pixel larger on each side. With the picture's left edge at pixel 8, the frame
  // starts at 7 and the child's offset of 1 brings it back to 8.
  picMain_->setGeometry(Px(l.PicMain.Left) - 1, Px(l.PicMain.Top) - 1, Px(l.PicMain.Width) + 2,
                        Px(l.PicMain.Height) + 2);
  picture1_->setGeometry(1, 1, Px(l.PicMain.Width), Px(l.PicMain.Height));
  cmdPrint_->setGeometry(Px(design_.PicMainLeft), top, Px(design_.CmdCancelWidth), buttonHeight);
  cmdCancel_->setGeometry(Px(l.CmdCancelLeft), top, Px(design_.CmdCancelWidth), buttonHeight);
  image1_->setGeometry(Px(l.Image1Left), top, Px(design_.Image1Width), buttonHeight);
  label1_->setGeometry(Px(design_.Label1Left), top, std::max(0, Px(l.Label1Width)), buttonHeight);
  label1_->setText(TextToQt(l.Label1Caption));
  // On a small screen not even the short caption may fit beside the logo.
  label1_->setVisible(label1_->fontMetrics().horizontalAdvance(label1_->text()) <=
                      label1_->width());
  setWindowTitle(TextToQt(l.Caption));
  // The numbers include the window's frame; Qt sizes the inside.
  setFixedSize(Px(l.WindowWidth - kPreviewFrameWidth), Px(l.WindowHeight - kPreviewFrameHeight));
  update();
}

void frmPreview::cmdPrint_Click() {
  tag_ = "print";
  QDialog::accept();
}

void frmPreview::cmdCancel_Click() {
  tag_.clear();
  // The base class is named because this class's reject() calls cmdCancel_Click, and an
  // unqualified call would recurse without end.
  QDialog::reject();
}

}  // namespace quorvel
