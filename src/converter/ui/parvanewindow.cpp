#include "converter/ui/parvanewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "converter/ui/parvaneauxwindows.h"
#include "platform/qt/qtplatform.h"

namespace quorvel {

namespace {

QLabel* PlainLabel() {
  auto* label = new QLabel;
  // File text is shown as it is, never interpreted as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A converted line can be a whole merged record; the label shows its beginning.
QString Shown(const std::string& text) {
  constexpr std::size_t kMax = 300;
  return TextToQt(text.size() > kMax ? text.substr(0, kMax) + "..." : text);
}

}  // namespace

ParvaneMainWindow::ParvaneMainWindow(Parvane& core, QtPlatform& platform, QWidget* parent)
    : QMainWindow(parent), core_(core), platform_(platform) {
  setObjectName("Parvane");
  platform_.dialogParent = this;
  platform_.beforeEvents = [this] { Draw(); };

  auto* central = new QWidget;
  auto* layout = new QGridLayout(central);
  int row = 0;
  auto* image = Add(PlainLabel(), "Image1");
  static_cast<QLabel*>(image)->setText("Quorvel");
  image->setCursor(Qt::PointingHandCursor);
  image->installEventFilter(this);
  layout->addWidget(Add(PlainLabel(), "Label1"), row, 0);
  layout->addWidget(image, row++, 1, Qt::AlignRight);
  auto* intro = static_cast<QLabel*>(Add(PlainLabel(), "Label8"));
  intro->setWordWrap(true);
  layout->addWidget(intro, row++, 0, 1, 2);
  layout->addWidget(Add(PlainLabel(), "Label4"), row, 0);
  layout->addWidget(Add(PlainLabel(), "imgAnyAp"), row++, 1, Qt::AlignRight);
  static_cast<QLabel*>(widgets_["imgAnyAp"])->setText("AP");

  layout->addWidget(Add(PlainLabel(), "Label2"), row, 0);
  layout->addWidget(Add(PlainLabel(), "lblDateiname"), row++, 1);
  barFileBar_ = new QProgressBar;
  barFileBar_->setObjectName("barFileBar");
  layout->addWidget(barFileBar_, row, 0, 1, 2);
  ++row;
  layout->addWidget(Add(new QPushButton, "cmdDateiOeffnen"), row, 0);
  layout->addWidget(Add(new QPushButton, "cmdCancel1"), row++, 1);

  auto* options = new QGroupBox;
  auto* optionLayout = new QVBoxLayout(options);
  for (const char* name : {"chkLineFeed", "chkComments", "chkSpaces", "chkStyles"})
    optionLayout->addWidget(Add(new QCheckBox, name));
  layout->addWidget(options, row++, 0, 1, 2);

  layout->addWidget(Add(PlainLabel(), "Label3"), row, 0);
  auto* line = static_cast<QLabel*>(Add(PlainLabel(), "lblZeile"));
  line->setMinimumWidth(300);
  layout->addWidget(line, row++, 1);
  barProgress_ = new QProgressBar;
  barProgress_->setObjectName("barProgress");
  layout->addWidget(barProgress_, row++, 0, 1, 2);
  auto* where = static_cast<QLabel*>(Add(PlainLabel(), "lblHTML"));
  where->setWordWrap(true);
  layout->addWidget(where, row++, 0, 1, 2);
  layout->addWidget(Add(new QPushButton, "cmdConvert"), row, 0);
  layout->addWidget(Add(new QPushButton, "cmdCancel2"), row++, 1);
  layout->addWidget(Add(new QPushButton, "cmdOeffnen"), row, 0);
  layout->addWidget(Add(PlainLabel(), "lblBrowseHint"), row++, 1);
  setCentralWidget(central);

  status_ = new QLabel;
  status_->setObjectName("Status");
  status_->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(status_, 1);

  auto connectButton = [this](const char* name, void (Parvane::*handler)()) {
    connect(static_cast<QPushButton*>(widgets_[name]), &QPushButton::clicked, this,
            [this, handler] { Run(handler); });
  };
  connectButton("cmdDateiOeffnen", &Parvane::cmdDateiOeffnen_Click);
  connectButton("cmdConvert", &Parvane::cmdConvert_Click);
  connectButton("cmdOeffnen", &Parvane::cmdOeffnen_Click);
  connectButton("cmdCancel1", &Parvane::cmdCancel1_Click);
  connectButton("cmdCancel2", &Parvane::cmdCancel2_Click);
  auto connectCheck = [this](const char* name, void (Parvane::*handler)(bool)) {
    connect(static_cast<QCheckBox*>(widgets_[name]), &QCheckBox::clicked, this,
            [this, handler](bool on) {
              (core_.*handler)(on);
              Draw();
            });
  };
  connectCheck("chkLineFeed", &Parvane::chkLineFeed_Click);
  connectCheck("chkComments", &Parvane::chkComments_Click);
  connectCheck("chkSpaces", &Parvane::chkSpaces_Click);
  connectCheck("chkStyles", &Parvane::chkStyles_Click);

  auto addMenu = [this](const char* name) {
    QMenu* menu = menuBar()->addMenu(TextToQt(core_.window.Text(name)));
    menu->setObjectName(name);
    actions_[name] = menu->menuAction();
    return menu;
  };
  auto addItem = [this](QMenu* menu, const char* name, auto slot) {
    QAction* action = menu->addAction(TextToQt(core_.window.Text(name)));
    action->setObjectName(name);
    actions_[name] = action;
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  QMenu* file = addMenu("mnuFile");
  addItem(file, "mnuOpenFile", [this] { Run(&Parvane::mnuOpenFile_Click); });
  addItem(file, "mnuCreateHtml", [this] { Run(&Parvane::mnuCreateHtml_Click); });
  addItem(file, "mnuBrowseHtml", [this] { Run(&Parvane::mnuBrowseHtml_Click); });
  file->addSeparator();
  addItem(file, "mnuExit", [this] { close(); });
  QMenu* settings = addMenu("mnuSettings");
  addItem(settings, "mnuSaveDlg", [this] { Run(&Parvane::mnuSaveDlg_Click); })->setCheckable(true);
  QMenu* about = addMenu("mnuAbout");
  addItem(about, "mnuDocumentation", [this] { Run(&Parvane::mnuDocumentation_Click); });
  about->addSeparator();
  addItem(about, "mnuHeimseite", [this] { Run(&Parvane::mnuHeimseite_Click); });
  addItem(about, "mnuParvane", [this] { ShowAbout(); });

  const std::pair<const char*, void (Parvane::*)()> timers[] = {
      {"tmrConvert", &Parvane::tmrConvert_Timer},
      {"tmrUnix", &Parvane::tmrUnix_Timer},
      {"tmrZeit", &Parvane::tmrZeit_Timer}};
  for (const auto& [name, handler] : timers) {
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this, handler = handler] {
      (core_.*handler)();
      status_->setText(TextToQt(core_.window.panels["Status"]));
    });
    timer->start();
  }
  Draw();
}

ParvaneMainWindow::~ParvaneMainWindow() {
  platform_.beforeEvents = nullptr;
  platform_.dialogParent = nullptr;
}

QWidget* ParvaneMainWindow::Add(QWidget* widget, const char* name) {
  widget->setObjectName(name);
  widgets_[name] = widget;
  return widget;
}

void ParvaneMainWindow::Run(void (Parvane::*handler)()) {
  (core_.*handler)();
  Draw();
}

void ParvaneMainWindow::Draw() {
  WindowState& w = core_.window;
  setWindowTitle(TextToQt(w.caption));
  for (auto it = widgets_.begin(); it != widgets_.end(); ++it) {
    const ControlState& c = w.controls[it.key().toStdString()];
    QWidget* widget = it.value();
    widget->setEnabled(c.enabled);
    widget->setVisible(c.visible);
    widget->setToolTip(TextToQt(c.tooltip));
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setText(TextToQt(c.caption));
      if (button->isCheckable()) button->setChecked(c.checked);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      // The pictures keep their own content; labels show their text.
      if (it.key().startsWith("lbl") || it.key().startsWith("Label"))
        label->setText(Shown(c.caption));
    }
  }
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    const ControlState& c = w.controls[it.key().toStdString()];
    it.value()->setEnabled(c.enabled);
    it.value()->setVisible(c.visible);
    if (it.value()->isCheckable()) it.value()->setChecked(c.checked);
  }
  barFileBar_->setValue(static_cast<int>(w.progress["barFileBar"]));
  barProgress_->setValue(static_cast<int>(w.progress["barProgress"]));
  status_->setText(TextToQt(w.panels["Status"]));
  if (w.pointer == Pointer::Hourglass) {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

bool ParvaneMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widgets_.value("Image1") && event->type() == QEvent::MouseButtonRelease) {
    Run(&Parvane::Image1_Click);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void ParvaneMainWindow::closeEvent(QCloseEvent* event) {
  core_.Form_Unload();
  if (closeDelayMs > 0) QThread::msleep(closeDelayMs);
  event->accept();
}

void ParvaneMainWindow::keyReleaseEvent(QKeyEvent* event) {
  const auto mods = event->modifiers();
  if (event->key() == Qt::Key_T && (mods & Qt::ControlModifier) && (mods & Qt::AltModifier)) {
    ShowDiagnostic();
    return;
  }
  QMainWindow::keyReleaseEvent(event);
}

void ParvaneMainWindow::ShowSplash() {
  auto* splash = new ParvaneSplash(core_.state.Version, core_.state.Revision, this);
  splash->show();
  splash->raise();
}

void ParvaneMainWindow::ShowAbout() {
  ParvaneAbout about(core_, this);
  about.exec();
}

void ParvaneMainWindow::ShowDiagnostic() {
  auto* secret = new ParvaneDiagnostic(core_, platform_, this);
  secret->setAttribute(Qt::WA_DeleteOnClose);
  secret->show();
}

}  // namespace quorvel
