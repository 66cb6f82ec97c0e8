#include "converter/ui/parvaneauxwindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/qtplatform.h"

namespace quorvel {

ParvaneSplash::ParvaneSplash(const std::string& version, const std::string& revision,
                             QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setAttribute(Qt::WA_DeleteOnClose);
  // The picture is 6000 x 3765 twips; the window is sized to it.
  setFixedSize(400, 251);
  setStyleSheet("background-color: #20305a; color: white;");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel("Parvane");
  title->setStyleSheet("font-size: 36px; font-weight: bold;");
  title->setAlignment(Qt::AlignCenter);
  auto* versionLabel = new QLabel(TextToQt("Version " + version + " Revision " + revision), this);
  versionLabel->setObjectName("lblVersion");
  versionLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  layout->addWidget(versionLabel);
  QTimer::singleShot(2000, this, &QWidget::close);
}

ParvaneAbout::ParvaneAbout(Parvane& core, QWidget* parent) : QDialog(parent), core_(core) {
  setObjectName("frmAbout");
  setWindowTitle("About Parvane");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Parvane"));
  auto* version = new QLabel(TextToQt("Version " + core.state.Version));
  version->setObjectName("lblVersion");
  layout->addWidget(version);
  auto* author = new QLabel("Written by the Quorvel tools team");
  author->setObjectName("lblAuthor");
  author->setCursor(Qt::PointingHandCursor);
  author->installEventFilter(this);
  author_ = author;
  layout->addWidget(author);
  auto* close = new QPushButton("OK");
  close->setObjectName("cmdAboutClose");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close);
}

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
  QSize screen(0, 0);
  if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->size();
  const auto os = QOperatingSystemVersion::current();
  const int platformId = os.type() == QOperatingSystemVersion::Windows ? 2 : 0;
  QString all;
  for (const std::string& line :
       DiagnosticLines(core.state.Version, core.state.Revision, screen.width(), screen.height(), tx,
                       ty, platformId, os.majorVersion(), os.minorVersion(),
                       os.microVersion() < 0 ? 0 : os.microVersion()))
    all += TextToQt(line) + "\r\n";
  text->setPlainText(all);
  resize(420, 240);
}

}  // namespace quorvel
