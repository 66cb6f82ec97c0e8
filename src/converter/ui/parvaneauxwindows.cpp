/*
 * Paints the sheet-and-chain picture and builds the splash, the about window and the diagnostic
 * window. The splash paints its background, picture and logo in fixed pixel positions and closes
 * itself, while the two dialogs leave the placing to layouts. The about window keeps the core to
 * open the mail link later; the diagnostic window reads the core and the platform once, while it
 * is built.
 */
#include "converter/ui/parvaneauxwindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/qtplatform.h"
#include "platform/qt/quorvellogo.h"
#include "platform/qt/quorvelpalette.h"
#include "platform/qt/systemversion.h"

namespace quorvel {

namespace {

using namespace palette;

// The splash background starts in this colour at the top left and runs to kBlue.
const QColor kNight(0x1B, 0x2A, 0x52);

// The logo's design size.
constexpr QSizeF kLogoDesign(101, 43);

// Sizes in pixels keep the splash texts in step with its fixed pixel layout, whatever the system's
// font size. A fraction is cut off.
QFont PixelFont(double pixels, bool bold = false) {
  QFont f;
  f.setPixelSize(static_cast<int>(pixels));
  f.setBold(bold);
  return f;
}

}  // namespace

// Works in a 48 x 48 grid stretched to rect, so a rect that is not square distorts the picture.
// The parts are painted from back to front, and save and restore give the caller its painter back
// unchanged.
void PaintAnyApPicture(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  // In the splash the factor is 110 / 48, about 2.29, so the sheet's right edge at 39 lands near
  // 262 + 89 = 351.
  p.scale(rect.width() / 48.0, rect.height() / 48.0);

  // The sheet with a folded corner.
  const QPainterPath sheet = palette::ClosedPath({{8, 3}, {30, 3}, {39, 12}, {39, 45}, {8, 45}});
  p.setPen(RoundPen(kInk, 1.4));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  const QPainterPath fold = palette::ClosedPath({{30, 3}, {30, 12}, {39, 12}});
  p.setBrush(kTint);
  p.drawPath(fold);

  // Records: an instance name in blue, then its parameters.
  const double ends[] = {26, 34, 30, 24, 20};
  // The rows lie at 10, 15.5, 21, 26.5 and 32. The first ends at 26 to stay clear of the fold,
  // which begins at 30.
  for (int i = 0; i < 5; ++i) {
    const double y = 10 + i * 5.5;
    p.setPen(RoundPen(kBlue, 1.8));
    p.drawLine(QPointF(12, y), QPointF(15, y));
    p.setPen(RoundPen(kMuted, 1.6));
    p.drawLine(QPointF(18, y), QPointF(i == 0 ? 26 : ends[i], y));
  }

  // The chain link: two rounded links, each with a white rim so that it stands off the sheet.
  p.translate(33, 37);
  // Turning after the move keeps the chain centred on (33, 37); the other order would swing that
  // point around the sheet's corner.
  p.rotate(-45);
  // Along the turned axis the links reach from -12 to 2 and from -2 to 12, so they overlap around
  // 0.
  const QRectF links[] = {QRectF(-12, -4, 14, 8), QRectF(-2, -4, 14, 8)};
  const QColor colours[] = {kBlue, kAmber};
  for (int i = 0; i < 2; ++i) {
    p.setBrush(Qt::NoBrush);
    // A white stroke of 5.2 under a coloured one of 2.6 leaves a rim of 1.3 on either side.
    p.setPen(RoundPen(Qt::white, 5.2));
    p.drawRoundedRect(links[i], 4, 4);
    p.setPen(RoundPen(colours[i], 2.6));
    p.drawRoundedRect(links[i], 4, 4);
  }
  // The first link passes over the second once, as real links do.
  p.setPen(RoundPen(Qt::white, 5.2));
  // The loop left the amber link on top at both crossings; repainting just one of them in blue
  // makes the two interlock.
  p.drawLine(QPointF(-1, -4), QPointF(1, -4));
  p.setPen(RoundPen(kBlue, 2.6));
  p.drawLine(QPointF(-1.5, -4), QPointF(1.5, -4));
  p.restore();
}

ParvaneSplash::ParvaneSplash(const std::string& version, const std::string& revision,
                             QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  // Closing deletes the splash, so it must be created with new and not used after it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  // The picture is 6000 x 3765 twips; the window is sized to it.
  setFixedSize(400, 251);
  auto* versionLabel = new QLabel(TextToQt("Version " + version + " Revision " + revision), this);
  versionLabel->setObjectName("lblVersion");
  versionLabel->setTextFormat(Qt::PlainText);
  versionLabel->setFont(PixelFont(13));
  QPalette light = versionLabel->palette();
  light.setColor(QPalette::WindowText, QColor(0xDB, 0xE6, 0xF7));
  versionLabel->setPalette(light);
  versionLabel->setGeometry(32, 128, 230, 20);
  // With the splash as its context the timer is dropped when a key or a click has already closed
  // and deleted it.
  QTimer::singleShot(2000, this, &QWidget::close);
}

// Later steps cover earlier ones, so the order matters. The version is not painted here: its label
// is a child widget and appears above this picture.
void ParvaneSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width();
  const double h = height();
  const double band = 54;  // the white band that carries the logo

  QLinearGradient sky(0, 0, w, h - band);
  sky.setColorAt(0, kNight);
  sky.setColorAt(1, kBlue);
  p.fillRect(QRectF(0, 0, w, h - band), sky);

  // Faint entity references in the background: instances linked to one another.
  const QPointF nodes[] = {{232, 22},  {300, 14},  {372, 36},  {388, 120},
                           {226, 118}, {250, 176}, {352, 170}, {300, 66}};
  // Each pair holds two positions in nodes, so reordering the nodes changes the net.
  const int edges[][2] = {{0, 1}, {1, 2}, {2, 7}, {0, 7}, {7, 3}, {4, 7}, {4, 5}, {3, 6}, {5, 6}};
  p.setPen(QPen(QColor(255, 255, 255, 40), 1.2));
  for (const auto& e : edges) p.drawLine(nodes[e[0]], nodes[e[1]]);
  p.setBrush(QColor(255, 255, 255, 50));
  p.setPen(Qt::NoPen);
  for (const QPointF& n : nodes) p.drawEllipse(n, 3.5, 3.5);

  PaintAnyApPicture(p, QRectF(262, 30, 110, 110));

  p.setPen(Qt::white);
  p.setFont(PixelFont(48, true));
  p.drawText(QRectF(28, 32, 230, 60), Qt::AlignLeft | Qt::AlignVCenter, "Parvane");
  p.setPen(QColor(0xB8, 0xCB, 0xEA));
  p.setFont(PixelFont(16));
  p.drawText(QRectF(31, 94, 230, 24), Qt::AlignLeft | Qt::AlignVCenter, "File Converter");

  p.fillRect(QRectF(0, h - band, w, band), Qt::white);
  // Drawn after the white band, whose top three pixels it covers.
  p.fillRect(QRectF(0, h - band, w, 3), kAmber);
  const double logoHeight = band - 14;
  // The height is 54 - 14 = 40, so the width becomes 40 * 101 / 43, about 94, and the logo keeps
  // its proportions. It starts near x = 400 - 94 - 18 = 288.
  const double logoWidth = logoHeight * kLogoDesign.width() / kLogoDesign.height();
  PaintQuorvelLogo(p, QRectF(w - logoWidth - 18, h - band + 8, logoWidth, logoHeight));
}

// The widgets are made without a parent; the dialog owns them once their layouts are added to its
// own. The core is kept by reference and must outlive the dialog.
ParvaneAbout::ParvaneAbout(Parvane& core, QWidget* parent) : QDialog(parent), core_(core) {
  setObjectName("frmAbout");
  setWindowTitle("About Parvane");

  auto* picture = new PaintedPicture(PaintAnyApPicture, QSizeF(48, 48), QSize(72, 72));
  auto* title = new QLabel("Parvane");
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  title->setFont(big);
  auto* version = new QLabel(TextToQt("Version " + core.state.Version));
  version->setObjectName("lblVersion");
  auto* author = new QLabel("Written by the Quorvel tools team");
  author->setObjectName("lblAuthor");
  author->setCursor(Qt::PointingHandCursor);
  QFont link = author->font();
  link.setUnderline(true);
  author->setFont(link);
  author->setForegroundRole(QPalette::Link);
  // A QLabel has no clicked signal, so the click is caught in eventFilter, which knows the label
  // by author_.
  author->installEventFilter(this);
  author_ = author;
  auto* logo = new PaintedPicture(PaintQuorvelLogo, kLogoDesign, QSize(101, 43));
  auto* close = new QPushButton("OK");
  close->setObjectName("cmdAboutClose");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* text = new QVBoxLayout;
  text->setSpacing(4);
  text->addWidget(title);
  text->addWidget(version);
  text->addSpacing(8);
  text->addWidget(author);
  text->addStretch(1);
  auto* top = new QHBoxLayout;
  top->setSpacing(18);
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(logo, 0, Qt::AlignBottom);
  bottom->addStretch(1);
  bottom->addWidget(close, 0, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(16);
  layout->addLayout(top);
  layout->addLayout(bottom);
  // The dialog takes the size its contents ask for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Releasing any mouse button on the author line opens a new mail, and the event ends here. Other
// events take the usual way through QDialog.
bool ParvaneAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == author_ && event->type() == QEvent::MouseButtonRelease) {
    core_.platform.OpenDocument(parvanetext::kAuthorMail);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

ParvaneDiagnostic::ParvaneDiagnostic(Parvane& core, QtPlatform& platform, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmSecret");
  setWindowTitle("Parvane");
  auto* layout = new QVBoxLayout(this);
  auto* text = new QPlainTextEdit;
  text->setObjectName("txtSecret");
  text->setReadOnly(true);
  layout->addWidget(text);

  const double tx = platform.TwipsPerPixelX();
  const double ty = platform.TwipsPerPixelY();
  // Without a primary screen the report shows a size of 0 x 0.
  QSize screen(0, 0);
  if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->size();
  QString all;
  // The lines are gathered once, so an open window does not follow later changes of screen or
  // state.
  for (const std::string& line :
       DiagnosticLines(core.state.Version, core.state.Revision, screen.width(), screen.height(), tx,
                       ty, CurrentSystemVersion()))
    all += TextToQt(line) + "\r\n";
  text->setPlainText(all);
  resize(420, 240);
}

}  // namespace quorvel
