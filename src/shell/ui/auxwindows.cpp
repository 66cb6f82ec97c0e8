/*
 * Builds the tool's small windows from Qt widgets and decides when each is created, raised or
 * closed. AuxWindows is the entry point: for the about, tip and diagnostic windows it raises the
 * one that is open, or else creates one as a child of the main window. Those windows and the
 * splash delete themselves on closing, which empties the QPointer kept for them, so the next
 * request builds a fresh one. The file information window differs: it lives on the stack of
 * ShowFileInfo and runs modally. The windows hold little logic; texts, tips and statistics come
 * from the core, and clicks are passed back to it or to the platform.
 */
#include "shell/ui/auxwindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "diagram/ui/displaylistpainter.h"
#include "platform/qt/elidedlabel.h"
#include "platform/qt/paintedpicture.h"
#include "platform/qt/qtplatform.h"
#include "platform/qt/quorvellogo.h"
#include "platform/qt/quorvelpalette.h"
#include "platform/qt/systemversion.h"
#include "shell/fileinfo.h"
#include "shell/frmhaupt.h"
#include "shell/splash.h"
#include "shell/ui/trellithpictures.h"

namespace quorvel {

namespace {

// A white card keeps dark text on it whatever the desktop's palette: in a dark palette the
// text colours are light.
QPalette WhiteCard(QPalette colours) {
  // Window is the colour an auto-filled widget paints behind itself, Base the one behind text
  // fields; each is set together with its text colour so that the pair stays readable.
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::WindowText, palette::kInk);
  colours.setColor(QPalette::Text, palette::kInk);
  return colours;
}

// Expects a font sized in points: a 10 pt font with factor 1.7 becomes 17 pt. For a font sized in
// pixels pointSizeF() is -1, so there would be nothing to scale.
QFont Scaled(QFont font, double factor, bool bold) {
  font.setPointSizeF(font.pointSizeF() * factor);
  font.setBold(bold);
  return font;
}

// Plain text keeps Qt from reading a "<" in the text as markup. The label has no parent yet; the
// caller must give it one or put it into a layout, which then owns it.
QLabel* Plain(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A label that reads as a link and reports its clicks to the filter.
QLabel* LinkLabel(const QString& text, const char* name, QObject* filter) {
  // The text is not a rich-text link, so QLabel emits no linkActivated for it; the click reaches
  // the filter as a plain mouse release. The Link role takes its colour from the palette, so it
  // follows the desktop's theme.
  QLabel* label = Plain(text, name);
  label->setCursor(Qt::PointingHandCursor);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  label->setForegroundRole(QPalette::Link);
  label->installEventFilter(filter);
  return label;
}

}  // namespace

// --- Splash -----------------------------------------------------------------------------------

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // Deleting on close also clears the QPointer in AuxWindows, whichever way the splash was closed:
  // by timer, click or key.
  setObjectName("frmSplash");
  setAttribute(Qt::WA_DeleteOnClose);
  // At 15 twips to the pixel: 6000 / 15 = 400 and 3765 / 15 = 251.
  setFixedSize(400, 251);  // Image1: 6000 x 3765 twips

  // The labels sit at fixed pixel positions over the picture, without a layout. Their fonts are
  // therefore sized in pixels too; sizes in points would change with the screen's font resolution
  // and could outgrow the rectangles.
  auto* label1 = Plain("Trellith", "Label1");
  label1->setParent(this);
  QFont title = label1->font();
  title.setPixelSize(42);
  title.setBold(true);
  label1->setFont(title);
  QPalette ink = label1->palette();
  ink.setColor(QPalette::WindowText, palette::kInk);
  label1->setPalette(ink);
  label1->setGeometry(26, 30, 180, 62);

  auto* label2 = Plain(TextToQt(SplashVersionText()), "Label2");
  label2->setParent(this);
  QFont small = label2->font();
  small.setPixelSize(12);
  label2->setFont(small);
  label2->setPalette(ink);
  label2->setGeometry(31, 116, 180, 18);

  lblFortschritt_ = Plain("", "lblFortschritt");
  lblFortschritt_->setParent(this);
  lblFortschritt_->setFont(small);
  lblFortschritt_->setGeometry(18, 213, 260, 20);

  // Centres the window by subtracting its own middle from the screen's. On a 1920 x 1080 screen at
  // the origin that is (959, 539) - (199, 125) = (760, 414).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  // The timer is bound to this window, so it does nothing if a click or key has already led to its
  // deletion. It counts from construction and fires only once events are processed.
  QTimer::singleShot(kSplashMilliseconds, this, &QWidget::close);
}

// Only a negative colour means the default ink; 0 is passed on as a colour of its own. repaint()
// draws at once, whereas update() would wait for the event loop, which start-up work may not reach
// for a while.
void frmSplash::SetStatus(const QString& text, int color) {
  lblFortschritt_->setText(text);
  QPalette p = lblFortschritt_->palette();
  p.setColor(QPalette::WindowText, color < 0 ? palette::kInk : ColorToQt(color));
  lblFortschritt_->setPalette(p);
  lblFortschritt_->repaint();
}

// Fills the whole window with the picture; the labels are child widgets and are painted on top of
// it afterwards.
void frmSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintSplashPicture(p, QRectF(0, 0, width(), height()));
}

// --- About --------------------------------------------------------------------------------------

frmAbout::frmAbout(QtPlatform& platform, QWidget* parent)
    : ReleaseKeyDialog(parent), platform_(platform) {
  setObjectName("frmAbout");
  setWindowTitle(kAboutCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  // The widgets are created without a parent; the layouts assembled at the end hand them to this
  // window, which then deletes them.
  auto* image1 = new PaintedPicture(PaintTrellithEmblem, QSizeF(200, 93), QSize(200, 93));
  image1->setObjectName("Image1");
  auto* label1 = Plain(kAboutTitle, "Label1");
  label1->setFont(Scaled(label1->font(), 1.7, true));
  auto* version = Plain(TextToQt(AboutVersionText()), "lblVersion");
  auto* description = Plain(kAboutDescription, "lblDescription");
  description->setWordWrap(true);
  auto* maker = Plain(TextToQt(kAboutMaker), "lblMaker");
  QPalette grey = maker->palette();
  grey.setColor(QPalette::WindowText, QColor(0x6B, 0x72, 0x80));
  maker->setPalette(grey);

  auto* support = new QGroupBox(" Implementation Support ");
  support->setObjectName("fraSupport");
  auto* image2 = new PaintedPicture(PaintSupporterMark, QSizeF(101, 43), QSize(101, 43));
  image2->setObjectName("Image2");
  image2->setCursor(Qt::PointingHandCursor);
  image2->setToolTip(kAboutSupportPage);
  // The picture is used like a link but is not a button, so its mouse releases are caught in
  // eventFilter, as for the two link labels.
  image2->installEventFilter(this);
  auto* label8 = LinkLabel(kAboutSupportName, "Label8", this);
  label8->setToolTip(kAboutSupportPage);
  auto* supportRow = new QHBoxLayout(support);
  supportRow->addWidget(image2);
  supportRow->addSpacing(8);
  supportRow->addWidget(label8, 1);
  // Kept only so that eventFilter can tell which widget was clicked; ownership lies with the
  // window.
  image2_ = image2;
  label8_ = label8;

  auto* label3 = LinkLabel(kAboutAuthorName, "Label3", this);
  label3_ = label3;
  auto* close = new QPushButton("&Close");
  close->setObjectName("cmdClose");
  // Push buttons in a QDialog are auto-default, so Enter would press one of them. Switched off,
  // Enter is left to EnterReleased.
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* text = new QVBoxLayout;
  text->setSpacing(4);
  text->addWidget(label1);
  text->addWidget(version);
  text->addSpacing(8);
  text->addWidget(description);
  text->addSpacing(4);
  text->addWidget(maker);
  text->addStretch(1);
  auto* top = new QHBoxLayout;
  top->setSpacing(18);
  top->addWidget(image1, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label3, 1, Qt::AlignBottom);
  bottom->addWidget(close, 0, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(14);
  layout->addLayout(top);
  layout->addWidget(support);
  layout->addLayout(bottom);
  // Without a minimum the word-wrapped description could be squeezed into a narrow column. It must
  // be set before sizeHint() is taken in the next step, which freezes the width and needs the
  // complete layout.
  description->setMinimumWidth(300);
  setFixedWidth(sizeHint().width());
}

// Acts on the release, not the press. Returning true ends the event here, so the clicked widget
// does not see it; anything else goes on to the base class, which may have a filter of its own.
bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == image2_ || watched == label8_) {
      platform_.OpenDocument(kAboutSupportPage);
      return true;
    }
    if (watched == label3_) {
      platform_.OpenDocument(kAboutAuthorMail);
      return true;
    }
  }
  return ReleaseKeyDialog::eventFilter(watched, event);
}

// --- Tip of the day -----------------------------------------------------------------------------

frmTip::frmTip(QtPlatform& platform, QWidget* parent)
    : ReleaseKeyDialog(parent),
      core_(platform, [generator = QRandomGenerator(
                           static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()))]() mutable {
        // The generator is a capture of the lambda, and mutable lets its state move on from call
        // to call. Its seed is the low 32 bits of the clock in milliseconds, which repeat only
        // after about 49.7 days, so successive openings start from different seeds.
        return generator.generateDouble();
      }) {
  setObjectName("frmTip");
  setWindowTitle("Trellith - Tip of the Day");
  setAttribute(Qt::WA_DeleteOnClose);
  // Must come before the widgets are filled: the check box takes showAtStartup from it and the
  // label the first tip.
  core_.Form_Load();

  auto* bulb = new PaintedPicture(PaintTipBulb, QSizeF(32, 32), QSize(40, 40));
  auto* label1 = Plain("Did you know ...", "Label1");
  label1->setFont(Scaled(label1->font(), 1.4, true));
  lblTipText_ = Plain("", "lblTipText");
  lblTipText_->setWordWrap(true);
  lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblTipText_->setMinimumSize(380, 110);
  auto* chk = new QCheckBox("&Show Tips at Startup");
  chk->setObjectName("chkLoadTipsAtStartup");
  chk->setChecked(core_.showAtStartup);
  // clicked is sent for the user's action but not for setChecked, so showing the stored state does
  // not write the setting again.
  connect(chk, &QCheckBox::clicked, this,
          [this](bool checked) { core_.chkLoadTipsAtStartup_Click(checked); });
  auto* next = new QPushButton("&Next Tip");
  next->setObjectName("cmdNextTip");
  // Enter asks for the next tip here through EnterReleased, so neither this button nor OK may
  // claim the key as the default button.
  next->setAutoDefault(false);
  connect(next, &QPushButton::clicked, this, &frmTip::NextTip);
  auto* ok = new QPushButton("OK");
  ok->setObjectName("cmdOK");
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);

  // The tip on a white card beside the bulb.
  auto* card = new QWidget;
  card->setObjectName("tipCard");
  card->setAutoFillBackground(true);
  card->setPalette(WhiteCard(card->palette()));
  auto* cardLayout = new QHBoxLayout(card);
  cardLayout->setContentsMargins(14, 14, 18, 14);
  cardLayout->setSpacing(12);
  cardLayout->addWidget(bulb, 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->addWidget(label1);
  words->addWidget(lblTipText_, 1);
  cardLayout->addLayout(words, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chk, 1);
  buttons->addWidget(next);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(card, 1);
  layout->addLayout(buttons);
  // Form_Load has already picked a tip; going through NextTip here would only throw that pick
  // away.
  lblTipText_->setText(TextToQt(core_.DisplayCurrentTip()));
}

// Serves both the button and the Enter key. The pick may hit the tip already on show, in which
// case the text stays the same.
void frmTip::NextTip() {
  core_.cmdNextTip_Click();
  lblTipText_->setText(TextToQt(core_.DisplayCurrentTip()));
}

// --- File information ---------------------------------------------------------------------------

frmFileInfo::frmFileInfo(const HeaderFields& header, bool decoded, const FileStatistics* stats,
                         QWidget* parent)
    : ReleaseKeyDialog(parent) {
  // WA_DeleteOnClose is left out on purpose: ShowFileInfo creates this window on its stack, and Qt
  // must not delete such an object.
  setObjectName("frmFileInfo");
  setWindowTitle("Trellith - File Information");

  // The banner: " File Information" with the maker's logo.
  auto* banner = new QWidget;
  banner->setAutoFillBackground(true);
  banner->setPalette(WhiteCard(banner->palette()));
  auto* title = Plain(" File Information", "lblBanner");
  title->setFont(Scaled(title->font(), 1.5, true));
  auto* logo = new PaintedPicture(PaintQuorvelLogo, QSizeF(101, 43), QSize(101, 43));
  logo->setObjectName("Image1");
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(12, 4, 12, 4);
  bannerRow->addWidget(title, 1);
  bannerRow->addWidget(logo);

  // The banner spans the window; the frames and the button keep a margin.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->addWidget(banner);
  auto* outer = new QVBoxLayout;
  outer->setContentsMargins(12, 4, 12, 0);
  layout->addLayout(outer);
  // The header fields on the first tab, the file's statistics on the second.
  auto* tabs = new QTabWidget;
  tabs->setObjectName("tabFileInfo");
  outer->addWidget(tabs);
  auto* headerPage = new QWidget;
  auto* body = new QVBoxLayout(headerPage);
  tabs->addTab(headerPage, "File Information");
  tabs->addTab(StatisticsPage(stats), "Statistics");
  // One frame per group of labels; the schema's name and identifier share a row, so that the
  // window fits a small screen.
  QMap<QString, QFormLayout*> frames;
  // The map finds the form of a frame by its title. A frame is created when its first label turns
  // up, so the frames stand in the order of the labels, not in the sorted order of the map.
  QHBoxLayout* schemaRow = nullptr;
  for (const FileInfoLabel& l : FileInfoLabels(header, decoded)) {
    const QString frame = TextToQt(l.frame);
    if (!frames.contains(frame)) {
      auto* box = new QGroupBox(frame);
      auto* form = new QFormLayout(box);
      form->setLabelAlignment(Qt::AlignRight);
      form->setVerticalSpacing(2);
      form->setContentsMargins(8, 4, 8, 6);
      frames.insert(frame, form);
      body->addWidget(box);
    }
    // These two labels go side by side into one row without captions, so each gets half the length
    // given to the others, 24 instead of 48.
    const bool schema = l.name == "lblSchema" || l.name == "lblOID";
    auto* value = new ElidedLabel(Qt::ElideRight, schema ? 24 : 48);
    value->setObjectName(TextToQt(l.name));
    value->setTextFormat(Qt::PlainText);
    value->setText(TextToQt(l.text));
    if (l.tooltip) value->setToolTip(TextToQt(l.text));
    if (schema) {
      // The first of the two creates the row in its own frame; the second finds schemaRow set and
      // joins it.
      if (!schemaRow) {
        schemaRow = new QHBoxLayout;
        frames[frame]->addRow(schemaRow);
      }
      schemaRow->addWidget(value, 1);
    } else if (l.caption.empty()) {
      frames[frame]->addRow(value);
    } else {
      frames[frame]->addRow(TextToQt(l.caption), value);
    }
  }

  body->addStretch(1);  // the taller statistics tab leaves room below the frames

  auto* ok = new QPushButton("OK");
  ok->setObjectName("cmdOK");
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  outer->addLayout(row);
  setFixedWidth(560);
}

// The figures, the table of entity types (sortable by any column, most instances first at the
// start) and the lists of dangling references, duplicate names and largest records.
QWidget* frmFileInfo::StatisticsPage(const FileStatistics* stats) {
  // Returns a page without a parent; the tab widget takes ownership when the page is added. stats
  // is read only while the page is built and no pointer to it is kept.
  auto* page = new QWidget;
  page->setObjectName("pageStatistics");
  auto* layout = new QVBoxLayout(page);
  // With no parsed table the page holds only a note, and the code below can rely on stats.
  if (!stats) {
    layout->addWidget(Plain(kStatisticsNeedParse, "lblStatisticsNeedParse"));
    layout->addStretch(1);
    return page;
  }
  auto* figures = new QFormLayout;
  figures->setVerticalSpacing(2);
  int k = 0;
  for (const auto& [caption, value] : StatisticsFigures(*stats)) {
    auto* label = Plain(TextToQt(value), "");
    // Numbers the value labels in the order of the figures, lblStatistic0, lblStatistic1 and so
    // on, so inserting a figure shifts the names of those after it.
    label->setObjectName("lblStatistic" + QString::number(k++));
    figures->addRow(TextToQt(caption), label);
  }
  layout->addLayout(figures);

  const std::vector<StatisticsTypeRow> rows = StatisticsTypeRows(*stats);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 3);
  table->setObjectName("grdTypes");
  table->setHorizontalHeaderLabels({"Entity type", "Instances", "Roots"});
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->setVisible(false);
  // Rows just taller than the text, so that more types fit into the table's limited height.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const StatisticsTypeRow& row = rows[static_cast<std::size_t>(r)];
    auto* name = new QTableWidgetItem(TextToQt(row.name));
    if (row.complex) name->setToolTip("complex instance");
    table->setItem(r, 0, name);
    // Numbers as numbers, so that the columns sort by value.
    for (const auto& [column, value] : {std::pair{1, row.instances}, std::pair{2, row.roots}}) {
      auto* item = new QTableWidgetItem;
      // Stored as a number, 9 sorts before 10; as text it would come after it.
      item->setData(Qt::DisplayRole, static_cast<qlonglong>(value));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(r, column, item);
    }
  }
  // Sorting is switched on only after the last cell is set. While it is on, setItem can move a row
  // at once, and the remaining cells of row r would then land in another row.
  table->setSortingEnabled(true);
  table->sortByColumn(1, Qt::DescendingOrder);
  table->setMinimumHeight(180);
  layout->addWidget(table, 1);

  auto* lists = new QPlainTextEdit(TextToQt(StatisticsLists(*stats)));
  lists->setObjectName("txtStatisticsLists");
  lists->setReadOnly(true);
  lists->setMaximumHeight(140);
  layout->addWidget(lists);
  return page;
}

// --- Diagnostics --------------------------------------------------------------------------------

frmSecret::frmSecret(const QString& text, QWidget* parent) : ReleaseKeyDialog(parent) {
  // Shows a text that was complete before the window opened. It is read-only but can be selected
  // and copied, and it does not change while the window stays open.
  setObjectName("frmSecret");
  setWindowTitle("You shouldn't be here");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* box = new QPlainTextEdit;
  box->setObjectName("txtSecret");
  box->setReadOnly(true);
  box->setPlainText(text);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  resize(440, 340);
}

// Without a primary screen the width and height keep the defaults of ScreenFacts. Qt gives the
// size in device-independent pixels, which on a scaled display are fewer than the physical ones.
ScreenFacts CurrentScreenFacts(QtPlatform& platform) {
  ScreenFacts facts;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    facts.widthPx = screen->size().width();
    facts.heightPx = screen->size().height();
  }
  facts.twipsPerPixelX = platform.TwipsPerPixelX();
  facts.twipsPerPixelY = platform.TwipsPerPixelY();
  facts.system = CurrentSystemVersion();
  return facts;
}

// --- The single instances -----------------------------------------------------------------------

AuxWindows::AuxWindows(frmHaupt& core, QtPlatform& platform, QWidget* mainWindow)
    : core_(core), platform_(platform), main_(mainWindow) {}

void AuxWindows::SplashStatus(const std::string& text, int color) {
  // The first status creates the splash. So does a status that arrives after an earlier splash was
  // deleted.
  if (!splash_) {
    splash_ = new frmSplash(main_);
    splash_->show();
  }
  splash_->SetStatus(TextToQt(text), color);
  // Lets the splash appear and paint although the main event loop may not be running yet. User
  // input stays queued, so no click can reach a half-built main window; timers do run, including
  // the one that closes the splash.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AuxWindows::SplashToFront() {
  // A splash that is already gone is not brought back, unlike in SplashStatus.
  if (!splash_) return;
  splash_->raise();
  splash_->repaint();
}

// Brings an open window to the front and returns true. Returns false when there was none or it has
// been deleted, since QPointer turns null by itself; the caller then creates a new one.
template <typename Window>
static bool Raise(const QPointer<Window>& window) {
  if (!window) return false;
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

void AuxWindows::ShowAbout() {
  if (Raise(about_)) return;
  // The main window as parent keeps this window above it and deletes it along with itself.
  about_ = new frmAbout(platform_, main_);
  about_->show();
}

void AuxWindows::ShowTipOfTheDay() {
  // Raising keeps the tip on show. A new window has a new TipOfTheDay, which reads the setting
  // again and picks afresh.
  if (Raise(tip_)) return;
  tip_ = new frmTip(platform_, main_);
  tip_->show();
}

void AuxWindows::ShowFileInfo() {
  // The statistics of a parsed table, counted anew each time (a walk over the table).
  std::optional<FileStatistics> stats;
  // A table that is not complete is not counted; the window then gets null and shows the note
  // instead of figures.
  if (core_.session.tableComplete) stats = ComputeStatistics(core_.session.table);
  frmFileInfo window(core_.session.header, core_.settings.ShowDecodedStrings,
                     stats ? &*stats : nullptr, main_);
  // Lets UnloadAll close the window while exec() is still running. The pointer clears itself when
  // the local window is destroyed on return.
  fileInfo_ = &window;
  window.exec();
}

void AuxWindows::ShowDiagnostics() {
  // An open window keeps the text from its creation; it has to be closed and opened again for
  // current facts.
  if (Raise(secret_)) return;
  secret_ = new frmSecret(TextToQt(DiagnosticText(core_, CurrentScreenFacts(platform_))), main_);
  secret_->show();
}

void AuxWindows::UnloadAll() {
  // The list copies plain pointers before the first close. That holds because closing only
  // schedules the deletion of the self-deleting windows, and the file information window is
  // destroyed later, once its exec() returns.
  for (QWidget* window : std::initializer_list<QWidget*>{about_, fileInfo_, secret_, splash_, tip_})
    if (window) window->close();
}

}  // namespace quorvel
