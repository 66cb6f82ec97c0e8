#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "diagram/ui/diagrampanel.h"
#include "diagram/ui/frmadvanced.h"
#include "diagram/ui/itemdialogs.h"
#include "diagram/ui/keycodes.h"
#include "labels/ui/frmdatabase.h"
#include "labels/ui/frmneueslabel.h"
#include "output/ui/qtoutputdevices.h"
#include "platform/qt/elidedlabel.h"
#include "platform/qt/quorvellogo.h"
#include "platform/qt/windowplacing.h"
#include "shell/menutree.h"
#include "shell/minimumsize.h"
#include "shell/ui/auxwindows.h"
#include "shell/ui/itemlistbox.h"
#include "shell/ui/toolbaricons.h"

namespace quorvel {

namespace {

// The maker's logo imgQuorvel, 1515 x 645 twips; a click opens the maker's homepage.
class LogoLabel : public QWidget {
 public:
  LogoLabel(std::function<void()> clicked, QWidget* parent)
      : QWidget(parent), clicked_(std::move(clicked)) {
    setCursor(Qt::PointingHandCursor);
    setToolTip("Quorvel");
  }
  QSize sizeHint() const override { return QSize(101, 43); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintQuorvelLogo(p, QRectF(0, 0, width(), height()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      clicked_();
  }

 private:
  std::function<void()> clicked_;
};

// A status-bar panel as wide as the widest text it shows; the "Status" panel takes the rest of
// the bar and cuts a text too long for it, so that at the smallest window size every panel
// still reads in full.
QLabel* Panel(QLabel* label, const QString& name, const QString& widestText) {
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setContentsMargins(4, 0, 4, 0);
  if (!widestText.isEmpty()) {
    const QMargins m = label->contentsMargins();
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widestText) + m.left() +
                           m.right() + 2 * label->frameWidth() + 2);
  }
  return label;
}

}  // namespace

MainWindow::MainWindow(QtPlatform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
  core_ = std::make_unique<frmHaupt>(platform_, *this);
  aux_ = std::make_unique<AuxWindows>(*core_, platform_, this);
  output_ = std::make_unique<QtOutputDevices>(platform_.TwipsPerPixelX(), this);
  core_->output.Devices = output_.get();
  platform_.dialogParent = this;
  platform_.beforeEvents = [this] { Redraw(); };

  setObjectName("frmHaupt");
  setWindowIcon(ProgramIcon());
  setAcceptDrops(true);
  BuildMenus();
  BuildToolbar();
  BuildCentralArea();
  BuildStatusBar();

  tmrRestzeit_ = new QTimer(this);
  tmrRestzeit_->setObjectName("tmrRestzeit");
  tmrRestzeit_->setInterval(1000);
  connect(tmrRestzeit_, &QTimer::timeout, this, [this] {
    core_->tmrRestzeit_Timer();
    Redraw();
  });
  tmrRestzeit_->start();

  const QScreen* screen = QGuiApplication::primaryScreen();
  QSize size(1040, 720);
  if (screen) size = size.boundedTo(screen->availableGeometry().size() * 0.92);
  resize(size);
}

MainWindow::~MainWindow() {
  delete database_;  // it works on the core's label database
  cmbEntityWahl_->ShowRows(nullptr);  // the model reads the core's entries, which go first
  platform_.beforeEvents = nullptr;
  platform_.dialogParent = nullptr;
}

void MainWindow::BuildMenus() {
  QMap<QString, QMenu*> menus;
  for (const MenuEntry& e : MainMenuEntries()) {
    const QString name = QString::fromStdString(e.name);
    const QString parentName = QString::fromStdString(e.parent);
    QMenu* parentMenu = menus.value(parentName);
    const bool hasChildren = std::any_of(MainMenuEntries().begin(), MainMenuEntries().end(),
                                         [&](const MenuEntry& c) { return c.parent == e.name; });
    QAction* action = nullptr;
    if (hasChildren) {
      QMenu* menu = parentMenu ? parentMenu->addMenu(TextToQt(e.caption))
                               : menuBar()->addMenu(TextToQt(e.caption));
      menu->setObjectName(name);
      menus.insert(name, menu);
      action = menu->menuAction();
    } else if (e.separator) {
      action = parentMenu->addSeparator();
    } else {
      action = parentMenu->addAction(TextToQt(e.caption));
      if (!e.shortcut.empty()) {
        QList<QKeySequence> keys;
        for (const QString& key : QString::fromStdString(e.shortcut).split("; "))
          keys.append(QKeySequence(key));
        action->setShortcuts(keys);
      }
      action->setCheckable(e.checkable);
      connect(action, &QAction::triggered, this, [this, e] { core_->Menu_Click(e.name); });
    }
    action->setObjectName(name);
    menuActions_.insert(name, action);
    menuParents_.insert(name, parentName);
  }
}

void MainWindow::BuildToolbar() {
  toolbar_ = addToolBar("Toolbar");
  toolbar_->setObjectName("Toolbar");
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  for (const ToolbarButton& b : MainToolbarButtons()) {
    if (b.key.empty()) {
      toolbar_->addSeparator();
      continue;
    }
    const QString key = QString::fromStdString(b.key);
    QAction* action = toolbar_->addAction(ToolbarIcon(key), key);
    action->setObjectName(key);
    action->setToolTip(TextToQt(b.tooltip));
    connect(action, &QAction::triggered, this, [this, b] { core_->Toolbar_ButtonClick(b.key); });
    buttonActions_.insert(key, action);
  }
}

void MainWindow::BuildCentralArea() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(6, 4, 6, 0);
  outer->setSpacing(4);

  auto* head = new QWidget(central);
  auto* grid = new QGridLayout(head);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);

  lblItemList_ = new QLabel("Entities in STEP File:", head);
  lblItemList_->setObjectName("lblItemList");
  cmbEntityWahl_ = new ItemListBox(head);
  cmbEntityWahl_->setObjectName("cmbEntityWahl");
  lblItemList_->setBuddy(cmbEntityWahl_);
  // The diagram's shortcuts work while the list has the focus too: pick an entry, Shift+Enter.
  cmbEntityWahl_->installEventFilter(this);
  connect(cmbEntityWahl_, &QComboBox::currentIndexChanged, this,
          [this](int row) { core_->cmbEntityWahl_Click(cmbEntityWahl_->model().EntryOfRow(row)); });
  // The filter beside the list narrows what it shows; Enter places the selected entry.
  txtFilter_ = new QLineEdit(head);
  txtFilter_->setObjectName("txtFilter");
  txtFilter_->setPlaceholderText("Filter or #number");
  txtFilter_->setClearButtonEnabled(true);
  txtFilter_->setMinimumWidth(txtFilter_->fontMetrics().horizontalAdvance("Filter or #") + 24);
  txtFilter_->installEventFilter(this);
  connect(txtFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    cmbEntityWahl_->model().SetFilter(TextFromQt(text));
    DrawList(true);
  });
  // Typing on the list filters it. The filter is changed after the key has been handled: the
  // combo box compares its current row before and after its search.
  cmbEntityWahl_->SetTyped([this](const QString& text) {
    QMetaObject::invokeMethod(
        this,
        [this, text] {
          cmbEntityWahl_->hidePopup();
          txtFilter_->setFocus();
          txtFilter_->insert(text);
        },
        Qt::QueuedConnection);
  });
  auto* listRow = new QHBoxLayout();
  listRow->setSpacing(4);
  listRow->addWidget(cmbEntityWahl_, 3);
  listRow->addWidget(txtFilter_, 2);

  // The captions keep their width; a long file name is cut in its middle instead, so that
  // everything fits at the smallest window size.
  auto* current = new QLabel("Current:", head);
  current->setObjectName("lblCurrentCaption");
  current->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  lblDateiname_ = new ElidedLabel(Qt::ElideMiddle, 32, head);
  lblDateiname_->setObjectName("lblDateiname");
  auto* status = new QLabel("Status:", head);
  status->setObjectName("lblStatusCaption");
  status->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  barParse_ = new QProgressBar(head);
  barParse_->setObjectName("barParse");
  barParse_->setRange(0, 100);
  barParse_->setTextVisible(false);
  barParse_->setMaximumHeight(barParse_->fontMetrics().height() + 2);

  auto* logo = new LogoLabel([this] { core_->imgQuorvel_Click(); }, head);
  logo->setObjectName("imgQuorvel");
  logo->setFixedSize(101, 43);
  lblVersion_ = new QLabel(head);
  lblVersion_->setObjectName("lblVersion");
  lblVersion_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  QPalette grey = lblVersion_->palette();
  grey.setColor(QPalette::WindowText, QColor(0x6B, 0x72, 0x80));
  lblVersion_->setPalette(grey);

  grid->addWidget(lblItemList_, 0, 0);
  grid->addLayout(listRow, 1, 0);
  grid->addItem(new QSpacerItem(16, 1, QSizePolicy::Fixed), 0, 1);
  grid->addWidget(current, 0, 2, Qt::AlignRight);
  grid->addWidget(lblDateiname_, 0, 3);
  grid->addWidget(status, 1, 2, Qt::AlignRight);
  grid->addWidget(barParse_, 1, 3);
  grid->addWidget(lblVersion_, 0, 5, 2, 1, Qt::AlignBottom);
  grid->addWidget(logo, 0, 6, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(3, 2);
  outer->addWidget(head);

  diagram_ = new DiagramPanel(*core_, central);
  grid->addWidget(diagram_->navigator(), 0, 4, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  outer->addWidget(diagram_, 1);

  setCentralWidget(central);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(true);
  const std::pair<const char*, const char*> keys[] = {
      {"Status", ""},
      {"Position", "X:9999  Y:9999  W:9999  H:9999"},
      {"Grid", "Grid"},
      {"Connect", "Perpendicular"},
      {"Autolabel", "Auto-Label"},
      {"Zoom", "400 %"}};
  for (const auto& [key, widest] : keys) {
    const bool status = QString(key) == "Status";
    QLabel* label = status ? new ElidedLabel(Qt::ElideRight, 24, bar) : new QLabel(bar);
    QLabel* panel = Panel(label, key, widest);
    bar->addWidget(panel, status ? 1 : 0);
    panels_.insert(key, panel);
  }
}

void MainWindow::Start(const QString& commandLine) { core_->Form_Load(PathFromQt(commandLine)); }

void MainWindow::ShowMainWindow() {
  RestoreWindowPlacement(*this, platform_, kTrellith,
                         QSize(MinimumWidthPixels(platform_.TwipsPerPixelX()),
                               MinimumHeightPixels(platform_.TwipsPerPixelY())));
  show();
  diagram_->surface()->setFocus();
  Redraw();
}

void MainWindow::ShowAdvancedSettings(GraphicSettings& record) {
  frmAdvanced dialog(record, platform_.TwipsPerPixelX(), core_->settings.ColorBack,
                     core_->settings.ColorFore, this);
  dialog.exec();
}

std::string MainWindow::ShowNewLabel() {
  frmLabel dialog(this);
  dialog.exec();
  return dialog.Text();
}

void MainWindow::ShowEditLinks(EditLinks& state) {
  frmEditLinks dialog(state, this);
  dialog.exec();
}

void MainWindow::ShowNeighbourhood(NeighbourhoodDialog& state) {
  frmNeighbourhood dialog(state, this);
  dialog.exec();
}

void MainWindow::SplashStatus(const std::string& text, int color) {
  aux_->SplashStatus(text, color);
}
void MainWindow::CloseSplash() { aux_->SplashToFront(); }
void MainWindow::ShowAbout() { aux_->ShowAbout(); }
void MainWindow::ShowFileInfo() { aux_->ShowFileInfo(); }
void MainWindow::ShowTipOfTheDay() { aux_->ShowTipOfTheDay(); }
void MainWindow::ShowDiagnostics() { aux_->ShowDiagnostics(); }
void MainWindow::ShowLabelDatabase() {
  if (!database_) {
    database_ = new frmDatabase(
        platform_, core_->labelDatabase,
        [this](const std::function<void()>& command) { core_->RunCommand(command); }, this);
    database_->move(geometry().center() - database_->rect().center());
  }
  database_->show();
  database_->raise();
  database_->activateWindow();
}

void MainWindow::ShowNeuesLabel(NewLabelPrompt& prompt) {
  frmNeuesLabel dialog(prompt, this);
  dialog.exec();
}

void MainWindow::UnloadSecondaryWindows() {
  aux_->UnloadAll();
  if (database_) database_->close();
}

void MainWindow::CloseMainWindow() {
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::Redraw() {
  WindowState& w = core_->window;
  setWindowTitle(TextToQt(core_->WindowTitle()));

  // Menu entries: a disabled menu disables everything below it, shortcuts included.
  std::function<bool(const QString&)> effective = [&](const QString& name) -> bool {
    const auto it = w.controls.find(name.toStdString());
    const bool own = it == w.controls.end() || it->second.enabled;
    const QString parent = menuParents_.value(name);
    return own && (parent.isEmpty() || effective(parent));
  };
  for (auto it = menuActions_.cbegin(); it != menuActions_.cend(); ++it) {
    const ControlState& c = w.Control(it.key().toStdString());
    QAction* action = it.value();
    action->setEnabled(effective(it.key()));
    action->setVisible(c.visible);
    if (!action->isSeparator() && !c.caption.empty()) action->setText(TextToQt(c.caption));
    if (action->isCheckable()) action->setChecked(c.checked);
  }

  for (auto it = buttonActions_.cbegin(); it != buttonActions_.cend(); ++it) {
    const ControlState& c = w.Button(it.key().toStdString());
    it.value()->setEnabled(c.enabled);
    it.value()->setToolTip(TextToQt(c.tooltip));
  }
  toolbar_->setEnabled(w.Control("Toolbar").enabled);

  for (auto it = panels_.cbegin(); it != panels_.cend(); ++it)
    it.value()->setText(TextToQt(w.panels[it.key().toStdString()]));

  lblDateiname_->setText(TextToQt(w.Text("lblDateiname")));
  lblVersion_->setText(TextToQt(w.Text("lblVersion")));
  barParse_->setValue(static_cast<int>(w.progress["barParse"]));
  cmbEntityWahl_->setEnabled(w.Control("cmbEntityWahl").enabled);
  txtFilter_->setEnabled(w.Control("cmbEntityWahl").enabled);
  lblItemList_->setEnabled(w.Control("cmbEntityWahl").enabled);
  const std::string& caption = w.Text("lblItemList");
  lblItemList_->setText(caption.empty() ? QString("Entities in STEP File:") : TextToQt(caption));
  diagram_->surface()->setEnabled(w.Control("picDiagram").enabled);
  // The cross while a snapshot area is chosen.
  QWidget* surface = diagram_->surface();
  if (core_->diagram.Drag.SnapshotSelecting)
    surface->setCursor(Qt::CrossCursor);
  else if (surface->cursor().shape() == Qt::CrossCursor)
    surface->unsetCursor();
  diagram_->Sync();
  DrawList();

  busyCursor_.Show(w.pointer == Pointer::Hourglass);
}

// The shown list is always the core's: the model is made anew whenever the core's list changed.
// While a filter narrows it, the selection moves to an entry that is shown (the instance a
// "#n" filter names as soon as it is typed), and the core is told; the current entry of the box
// is the core's selected one.
void MainWindow::DrawList(bool filterTyped) {
  ListState& list = core_->window.lists["cmbEntityWahl"];
  cmbEntityWahl_->model().SetDecoded(core_->settings.ShowDecodedStrings);
  const bool wasEmpty = cmbEntityWahl_->count() == 0;
  if (cmbEntityWahl_->ShowRows(&list.items) || filterTyped) {
    const auto wanted = static_cast<int>(
        cmbEntityWahl_->model().filter().Selection(list.items, list.selected, filterTyped));
    if (wanted != list.selected) core_->cmbEntityWahl_Click(wanted);
  }
  cmbEntityWahl_->ShowSelection(list.selected);
  // A file just parsed into an empty diagram: the next step is choosing an entry, so the keys
  // go to the filter field (typing a name or "#n", then Enter places it).
  // The list may be filled while the command still holds the controls disabled: the focus moves
  // once the field takes it.
  if (wasEmpty && cmbEntityWahl_->count() > 0 && core_->diagram.BoxCount() == 0)
    focusFilter_ = true;
  if (cmbEntityWahl_->count() == 0) focusFilter_ = false;
  if (focusFilter_ && txtFilter_->isEnabled()) {
    focusFilter_ = false;
    txtFilter_->setFocus(Qt::OtherFocusReason);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!core_->Form_QueryUnload()) {
    event->ignore();
    return;
  }
  core_->Form_Unload();
  StoreWindowPlacement(*this, platform_, kTrellith);
  tmrRestzeit_->stop();
  event->accept();
}

// Keys that no control of the window took reach the diagram, as if it had the focus.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  diagram_->keys().Pressed(event);
  core_->Form_KeyDown(WindowsKeyCode(event), ShiftMask(event->modifiers()));
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
  const int shift = diagram_->keys().ShiftAtRelease(event);
  if (shift >= 0 && !event->isAutoRepeat()) core_->Form_KeyUp(WindowsKeyCode(event), shift);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtFilter_ &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
    return FilterFieldKey(static_cast<QKeyEvent*>(event));
  if (watched == cmbEntityWahl_ &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
      diagram_->keys().Pressed(key);
      return IsDiagramShortcut(key, ShiftMask(key->modifiers()));
    }
    const int shift = diagram_->keys().ShiftAtRelease(key);
    if (shift < 0) return IsDiagramShortcut(key, ShiftMask(key->modifiers()));
    if (IsDiagramShortcut(key, shift)) {
      if (!key->isAutoRepeat()) core_->Form_KeyUp(WindowsKeyCode(key), shift);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Keys in the filter field: Enter (or Shift+Enter) places the selected entry as Shift+Enter on
// the diagram does, acting on its release; the arrow and page keys move through the list;
// Escape clears the field. Other keys edit the text, and their releases stay in the field, so
// that Delete or Backspace there never removes the active item. Ctrl+F and Ctrl+Alt+T act as
// anywhere in the window.
bool MainWindow::FilterFieldKey(QKeyEvent* key) {
  const int code = WindowsKeyCode(key);
  if (key->type() == QEvent::KeyPress) {
    diagram_->keys().Pressed(key);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QApplication::sendEvent(cmbEntityWahl_, key);
        return true;
      case Qt::Key_Escape:
        if (txtFilter_->text().isEmpty()) return false;
        txtFilter_->clear();
        return true;
      default:
        return false;
    }
  }
  const int shift = diagram_->keys().ShiftAtRelease(key);
  if (shift < 0 || key->isAutoRepeat()) return true;
  if (code == 13 && (shift & ~1) == 0)
    core_->Form_KeyUp(code, 1);
  else if (code != 46 && code != 8 && IsDiagramShortcut(key, shift))
    core_->Form_KeyUp(code, shift);
  return true;
}

// A dropped file is only read: the drop is taken as a copy (or else a link), never as the move a
// file manager may propose, which would make it delete the user's file afterwards.
bool MainWindow::TakeDrop(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  const Qt::DropActions offered = event->possibleActions();
  if (urls.isEmpty() || !urls.front().isLocalFile() ||
      !(offered & (Qt::CopyAction | Qt::LinkAction))) {
    event->ignore();
    return false;
  }
  event->setDropAction(offered & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
  event->accept();
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { TakeDrop(event); }
void MainWindow::dragMoveEvent(QDragMoveEvent* event) { TakeDrop(event); }

void MainWindow::dropEvent(QDropEvent* event) {
  if (!TakeDrop(event)) return;
  const QList<QUrl> urls = event->mimeData()->urls();
  const std::string path = PathFromQt(urls.front().toLocalFile());
  // Opened after the drop has finished, so the source application is not kept waiting.
  QTimer::singleShot(0, this, [this, path] { core_->Form_FileDropped(path); });
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ApplyMinimumSize();
}

// The limits apply to the whole window, frame included; Qt's minimum size is that of the inside.
void MainWindow::ApplyMinimumSize() {
  const QSize outer(MinimumWidthPixels(platform_.TwipsPerPixelX()),
                    MinimumHeightPixels(platform_.TwipsPerPixelY()));
  const QSize frame = frameGeometry().size() - geometry().size();
  setMinimumSize((outer - frame).expandedTo(QSize(0, 0)));
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#ifdef Q_OS_WIN
  // While the border is dragged the dragged edge stops at the minimum size.
  MSG* msg = static_cast<MSG*>(message);
  if (eventType == "windows_generic_MSG" && msg->message == WM_SIZING) {
    RECT* r = reinterpret_cast<RECT*>(msg->lParam);
    static const std::pair<WPARAM, SizingEdge> edges[] = {
        {WMSZ_LEFT, SizingEdge::Left},
        {WMSZ_RIGHT, SizingEdge::Right},
        {WMSZ_TOP, SizingEdge::Top},
        {WMSZ_TOPLEFT, SizingEdge::TopLeft},
        {WMSZ_TOPRIGHT, SizingEdge::TopRight},
        {WMSZ_BOTTOM, SizingEdge::Bottom},
        {WMSZ_BOTTOMLEFT, SizingEdge::BottomLeft},
        {WMSZ_BOTTOMRIGHT, SizingEdge::BottomRight}};
    for (const auto& [code, edge] : edges) {
      if (msg->wParam != code) continue;
      // The native rectangle is in device pixels.
      const double ratio = devicePixelRatioF();
      const PixelRect fixed = EnforceMinimumSize({r->left, r->top, r->right, r->bottom}, edge,
                                                 platform_.TwipsPerPixelX() / ratio,
                                                 platform_.TwipsPerPixelY() / ratio);
      r->left = fixed.left;
      r->top = fixed.top;
      r->right = fixed.right;
      r->bottom = fixed.bottom;
    }
  }
#endif
  return QMainWindow::nativeEvent(eventType, message, result);
}

}  // namespace quorvel
