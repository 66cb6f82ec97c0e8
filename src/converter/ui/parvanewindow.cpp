#include "converter/ui/parvanewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "converter/ui/parvaneauxwindows.h"
#include "platform/qt/elidedlabel.h"
#include "platform/qt/qtplatform.h"
#include "platform/qt/quorvellogo.h"
#include "platform/qt/windowplacing.h"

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

// The band at the top of the window: names the tool and carries the maker's logo.
class HeaderBand : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor base = palette().color(QPalette::Base);
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, base);
    fill.setColorAt(1, palette().color(QPalette::AlternateBase));
    p.fillRect(rect(), fill);
    // A thin accent along the lower edge.
    p.fillRect(QRectF(0, height() - 2, width(), 2), palette().color(QPalette::Highlight));
  }
};

QFont Scaled(QFont font, double factor, bool bold) {
  font.setPointSizeF(font.pointSizeF() * factor);
  font.setBold(bold);
  return font;
}

// The Cancel buttons keep their place while hidden, so that nothing moves when loading or
// converting starts.
QWidget* KeepPlaceWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
  return widget;
}

constexpr const char* kChecks[] = {"chkLineFeed", "chkComments", "chkSpaces", "chkStyles",
                                   "chkTypeIndex", "chkBackLinks"};

}  // namespace

ParvaneMainWindow::ParvaneMainWindow(Parvane& core, QtPlatform& platform, QWidget* parent)
    : QMainWindow(parent), core_(core), platform_(platform) {
  setObjectName("Parvane");
  platform_.dialogParent = this;
  platform_.beforeEvents = [this] { Draw(); };

  BuildBody(BuildHeader(), {BuildFileGroup(), BuildOptionsGroup(), BuildConversionGroup()});
  BuildStatusBar();
  SetTabOrder();
  ConnectControls();
  BuildMenus();
  StartTimers();
  Draw();
  SetStartSize();
}

// The band at the top: the tool's name, what it does, and the maker's logo.
QWidget* ParvaneMainWindow::BuildHeader() {
  auto* header = new HeaderBand;
  auto* name = static_cast<QLabel*>(Add(PlainLabel(), "Label4"));
  name->setFont(Scaled(name->font(), 1.9, true));
  auto* kind = static_cast<QLabel*>(Add(PlainLabel(), "Label1"));
  kind->setFont(Scaled(kind->font(), 1.15, false));
  kind->setForegroundRole(QPalette::PlaceholderText);
  auto* intro = static_cast<QLabel*>(Add(PlainLabel(), "Label8"));
  intro->setWordWrap(true);
  auto* logo = Add(new PaintedPicture(PaintQuorvelLogo, QSizeF(101, 43), QSize(101, 43)), "Image1");
  logo->setCursor(Qt::PointingHandCursor);
  logo->installEventFilter(this);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  titleRow->addWidget(name, 0, Qt::AlignBaseline);
  titleRow->addWidget(kind, 0, Qt::AlignBaseline);
  titleRow->addStretch(1);
  auto* headerText = new QVBoxLayout;
  headerText->setSpacing(4);
  headerText->addLayout(titleRow);
  headerText->addWidget(intro);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(16, 12, 16, 14);
  headerLayout->setSpacing(16);
  headerLayout->addLayout(headerText, 1);
  headerLayout->addWidget(logo, 0, Qt::AlignVCenter);
  return header;
}

// The STEP file: which one is loaded, loading progress, and the command to open one.
QWidget* ParvaneMainWindow::BuildFileGroup() {
  auto* fileGroup = new QGroupBox("STEP File");
  auto* fileLayout = new QGridLayout(fileGroup);
  fileLayout->setHorizontalSpacing(10);
  auto* anyAp =
      Add(new PaintedPicture(PaintAnyApPicture, QSizeF(48, 48), QSize(48, 48)), "imgAnyAp");
  auto* fileLabel = Add(PlainLabel(), "Label2");
  auto* fileName = Add(new ElidedLabel(Qt::ElideMiddle, 36), "lblDateiname");
  barFileBar_ = new QProgressBar;
  barFileBar_->setObjectName("barFileBar");
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(Add(new QPushButton, "cmdDateiOeffnen"));
  fileButtons->addWidget(KeepPlaceWhenHidden(Add(new QPushButton, "cmdCancel1")));
  fileButtons->addStretch(1);
  fileLayout->addWidget(anyAp, 0, 0, 3, 1, Qt::AlignTop);
  fileLayout->addWidget(fileLabel, 0, 1);
  fileLayout->addWidget(fileName, 0, 2);
  fileLayout->addWidget(barFileBar_, 1, 1, 1, 2);
  fileLayout->addLayout(fileButtons, 2, 1, 1, 2);
  fileLayout->setColumnStretch(2, 1);
  return fileGroup;
}

// How the HTML is written.
QWidget* ParvaneMainWindow::BuildOptionsGroup() {
  auto* options = new QGroupBox("Options");
  auto* optionLayout = new QGridLayout(options);
  optionLayout->setHorizontalSpacing(24);
  for (int i = 0; i < 6; ++i) optionLayout->addWidget(Add(new QCheckBox, kChecks[i]), i / 2, i % 2);
  // The pages: the option with its number beside it, and what the window says about them.
  auto* pagesRow = new QHBoxLayout;
  pagesRow->setSpacing(8);
  pagesRow->addWidget(Add(new QCheckBox, "chkPages"));
  auto* pageSize = static_cast<QLineEdit*>(Add(new QLineEdit, "txtPageSize"));
  pageSize->setMaxLength(12);
  pageSize->setMaximumWidth(fontMetrics().averageCharWidth() * 12);
  pagesRow->addWidget(pageSize);
  pagesRow->addStretch(1);
  optionLayout->addLayout(pagesRow, 3, 0, 1, 2);
  auto* pagesNote = static_cast<QLabel*>(Add(PlainLabel(), "lblPages"));
  pagesNote->setWordWrap(true);
  optionLayout->addWidget(pagesNote, 4, 0, 1, 2);
  optionLayout->setColumnStretch(1, 1);
  return options;
}

// The conversion: the record being converted, progress, where the HTML goes, and the commands.
QWidget* ParvaneMainWindow::BuildConversionGroup() {
  auto* convertGroup = new QGroupBox("Conversion");
  auto* convertLayout = new QGridLayout(convertGroup);
  convertLayout->setHorizontalSpacing(10);
  auto* lineLabel = Add(PlainLabel(), "Label3");
  auto* line = static_cast<QLabel*>(Add(new ElidedLabel(Qt::ElideRight, 40), "lblZeile"));
  line->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  line->setFrameShape(QFrame::StyledPanel);
  line->setFrameShadow(QFrame::Sunken);
  line->setMargin(2);
  line->setBackgroundRole(QPalette::Base);
  line->setAutoFillBackground(true);
  barProgress_ = new QProgressBar;
  barProgress_->setObjectName("barProgress");
  auto* where = static_cast<QLabel*>(Add(PlainLabel(), "lblHTML"));
  where->setWordWrap(true);
  where->setForegroundRole(QPalette::PlaceholderText);
  auto* hint = Add(PlainLabel(), "lblBrowseHint");
  hint->setForegroundRole(QPalette::PlaceholderText);
  auto* convertButtons = new QHBoxLayout;
  convertButtons->addWidget(Add(new QPushButton, "cmdConvert"));
  convertButtons->addWidget(KeepPlaceWhenHidden(Add(new QPushButton, "cmdCancel2")));
  convertButtons->addStretch(1);
  auto* browseRow = new QHBoxLayout;
  browseRow->setSpacing(8);
  browseRow->addWidget(Add(new QPushButton, "cmdOeffnen"));
  browseRow->addWidget(hint);
  browseRow->addStretch(1);
  convertLayout->addWidget(lineLabel, 0, 0);
  convertLayout->addWidget(line, 0, 1);
  convertLayout->addWidget(barProgress_, 1, 0, 1, 2);
  convertLayout->addWidget(where, 2, 0, 1, 2);
  convertLayout->addLayout(convertButtons, 3, 0, 1, 2);
  convertLayout->addLayout(browseRow, 4, 0, 1, 2);
  convertLayout->setColumnStretch(1, 1);
  return convertGroup;
}

// The header over the groups. The whole inside scrolls where the screen is too small for it,
// so that the window always fits the screen and no line of it is ever cut.
void ParvaneMainWindow::BuildBody(QWidget* header, std::initializer_list<QWidget*> groups) {
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 10, 12, 8);
  body->setSpacing(10);
  for (QWidget* group : groups) body->addWidget(group);
  body->addStretch(1);
  content_ = new QWidget;
  content_->setObjectName("content");
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addLayout(body, 1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content_);
  setCentralWidget(scroll);
}

void ParvaneMainWindow::BuildStatusBar() {
  status_ = new QLabel;
  status_->setObjectName("Status");
  status_->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(status_, 1);
}

void ParvaneMainWindow::SetTabOrder() {
  QWidget* previous = widgets_["cmdDateiOeffnen"];
  for (const char* name : {"cmdCancel1", kChecks[0], kChecks[1], kChecks[2], kChecks[3],
                           kChecks[4], kChecks[5], "chkPages", "txtPageSize",
                           "cmdConvert", "cmdCancel2", "cmdOeffnen"}) {
    setTabOrder(previous, widgets_[name]);
    previous = widgets_[name];
  }
}

void ParvaneMainWindow::ConnectControls() {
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
  connectCheck("chkTypeIndex", &Parvane::chkTypeIndex_Click);
  connectCheck("chkBackLinks", &Parvane::chkBackLinks_Click);
  connectCheck("chkPages", &Parvane::chkPages_Click);
  connect(static_cast<QLineEdit*>(widgets_["txtPageSize"]), &QLineEdit::textEdited, this,
          [this](const QString& text) {
            core_.txtPageSize_Change(text.toStdString());
            Draw();
          });
}

void ParvaneMainWindow::BuildMenus() {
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
}

// The one-second remaining-time timers.
void ParvaneMainWindow::StartTimers() {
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
}

// With the captions in place: the three main commands get one width, and the window opens at a
// size where the description reads in two or three lines and every group shows whole, as far as
// the screen has room; then where it was closed last time.
void ParvaneMainWindow::SetStartSize() {
  QWidget* commands[] = {widgets_["cmdDateiOeffnen"], widgets_["cmdConvert"],
                         widgets_["cmdOeffnen"]};
  int commandWidth = 0;
  for (const QWidget* button : commands)
    commandWidth = std::max(commandWidth, button->sizeHint().width());
  for (QWidget* button : commands) button->setMinimumWidth(commandWidth);
  const int em = fontMetrics().averageCharWidth();
  const int startWidth = std::max(em * 92, content_->minimumSizeHint().width());
  FitHeightToText(startWidth);
  const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
  // Narrower, the groups would scroll sideways; lower, the inside scrolls.
  const QSize minimum(content_->minimumSizeHint().width(), bars * 3);
  setMinimumSize(minimum);
  // Before the start-up has filled the texts no label wraps yet and the minimum knows nothing of
  // the groups: then their own height counts, with a line more for each of the two texts that
  // wrap (the description and where the HTML file goes).
  const int unwrapped = content_->sizeHint().height() + 2 * fontMetrics().lineSpacing();
  resize(startWidth, std::max(content_->minimumHeight(), unwrapped) + bars);
  RestoreWindowPlacement(*this, platform_, kParvane, minimum);
}

void ParvaneMainWindow::FitHeightToText(int width) {
  // Wrapped texts need more lines as the window narrows; the window's minimum height follows, so
  // that no line is ever cut.
  QWidget* central = content_;
  if (!central || !central->layout()) return;
  // A text just set has only asked for a new layout of its group; until the window's layout is
  // redone it still knows the group's old height (and whether any text wraps at all).
  central->layout()->invalidate();
  central->layout()->activate();
  if (!central->layout()->hasHeightForWidth()) return;
  const int needed = central->layout()->totalHeightForWidth(width);
  if (needed != central->minimumHeight()) central->setMinimumHeight(needed);
}

void ParvaneMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (content_) FitHeightToText(content_->width());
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
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
      // Set only when the core changed it, so that typing keeps its place in the field.
      if (field->text() != TextToQt(c.caption)) field->setText(TextToQt(c.caption));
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
  busyCursor_.Show(w.pointer == Pointer::Hourglass);
  if (isVisible()) FitHeightToText(content_->width());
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
  StoreWindowPlacement(*this, platform_, kParvane);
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
