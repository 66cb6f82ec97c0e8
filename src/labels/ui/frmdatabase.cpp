/*
 * Draws the label database window and its entry editor in Qt and passes user actions to
 * LabelDatabaseWindow, which owns the grid rows, the current row and the display state. A command
 * goes through Forward and WithDialogsHere into the core; when it returns, ShowGrid brings rows,
 * column widths and selection to the view and Redraw copies the remaining state. LabelGridModel
 * reads the core's grid in place and tells the view of changes only through Refresh. The grid is
 * filled at the first show event, and closing saves through Form_Unload.
 */
#include "labels/ui/frmdatabase.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "labels/ui/labelbanner.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/qtplatform.h"
#include "platform/qt/windowplacing.h"

namespace quorvel {

// The grid grdDatabase as the window's core holds it: row 0 the headers, column 0 the record
// numbers, shown like the fixed row and column they are.
class LabelGridModel : public QAbstractTableModel {
 public:
  LabelGridModel(const std::vector<LabelDatabaseWindow::Row>& grid, QObject* parent)
      : QAbstractTableModel(parent), grid_(grid) {}

  // A changed number of rows resets the view; otherwise only the texts are drawn again, so the
  // view keeps its place.
  void Refresh() {
    // rows_ is the count the view was last told, rowCount() the count the grid has now; the core
    // changes the grid without telling the model.
    if (rows_ != rowCount()) {
      beginResetModel();
      rows_ = rowCount();
      endResetModel();
    } else if (rows_ > 0) {
      emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    // The header row is not counted: a grid of 5 rows shows 4 records. An empty grid gives 0
    // instead of -1.
    return parent.isValid() || grid_.empty() ? 0 : static_cast<int>(grid_.size()) - 1;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : 6;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // View row r is grid row r + 1. Between a change in the core and the next Refresh the view may
    // still ask for a row the grid no longer has, and gets an empty value.
    if (!index.isValid() || index.row() + 1 >= static_cast<int>(grid_.size())) return {};
    const int column = index.column();
    switch (role) {
      case Qt::DisplayRole:
        return TextToQt(
            grid_[static_cast<std::size_t>(index.row() + 1)][static_cast<std::size_t>(column)]);
      case Qt::TextAlignmentRole:
        return static_cast<int>(Alignment(column));
      case Qt::BackgroundRole:
        if (column == 0) return QApplication::palette().brush(QPalette::Button);
        return {};
      default:
        return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || grid_.empty() || section < 0 || section > 5) return {};
    if (role == Qt::DisplayRole) return TextToQt(grid_[0][static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Alignment(section));
    return {};
  }

 private:
  // "^#|<Source Item|<Target Item|^Rank|<Name|^Is Mandatory": centred or left aligned.
  static Qt::Alignment Alignment(int column) {
    const bool centred = column == 0 || column == 3 || column == 5;
    return (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
  }

  // Refers to the core's own vector, so the model must not outlive the core. In frmDatabase state_
  // is declared before model_ and is therefore destroyed after it.
  const std::vector<LabelDatabaseWindow::Row>& grid_;
  int rows_ = 0;
};

namespace {

FontSpec FontOf(const QWidget* widget) {
  const QFont font = widget->font();
  FontSpec measured;
  measured.Name = TextFromQt(font.family());
  // Qt reports -1 as the point size of a font that was set in pixels; 9 points is used then.
  measured.Size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
  measured.Bold = font.bold();
  measured.Italic = font.italic();
  return measured;
}

}  // namespace

// ---- frmEditLabel ----

frmEditLabel::frmEditLabel(EditLabelEntry& state, QWidget* parent)
    : ReleaseKeyDialog(parent), state_(state) {
  setObjectName("frmEditLabel");
  setWindowTitle("Trellith - Edit Label Database");

  auto* form = new QFormLayout;
  form->setContentsMargins(12, 10, 12, 0);
  // The values that identify the record are labels: they can be selected for copying, but only the
  // name and the mandatory flag can be edited.
  auto readOnly = [&](const char* caption, const char* name, const std::string& text) {
    auto* value = new QLabel(TextToQt(text), this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, value);
  };
  readOnly("Source Item:", "lblSource", state_.lblSource);
  readOnly("Target Item:", "lblTarget", state_.lblTarget);
  readOnly("Rank:", "lblRank", state_.lblRank);
  txtName_ = new QLineEdit(TextToQt(state_.txtName), this);
  txtName_->setObjectName("txtName");
  txtName_->setMinimumWidth(txtName_->fontMetrics().averageCharWidth() * 36);
  form->addRow("&Name:", txtName_);
  chkMandatory_ = new QCheckBox("Attribute is Mandatory", this);
  chkMandatory_->setObjectName("chkMandatory");
  chkMandatory_->setChecked(state_.chkMandatory);
  form->addRow("", chkMandatory_);

  QDialogButtonBox* buttons = ApplyCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmEditLabel::Apply);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->addWidget(LabelBanner("Edit Label Database Entry", this));
  layout->addLayout(form);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(12, 0, 12, 0);
  buttonRow->addWidget(buttons);
  layout->addLayout(buttonRow);
  txtName_->setFocus();
  txtName_->selectAll();
}

// The inputs are copied to the entry first, because cmdApply_Click works on the entry's fields.
// The dialog closes afterwards whether or not the name was long enough to be taken.
void frmEditLabel::Apply() {
  state_.txtName = TextFromQt(txtName_->text());
  state_.chkMandatory = chkMandatory_->isChecked();
  state_.cmdApply_Click();
  accept();
}

// ---- frmDatabase ----

frmDatabase::frmDatabase(QtPlatform& platform, LabelDatabase& database, Runner run, QWidget* parent)
    : ReleaseKeyDialog(parent),
      platform_(platform),
      state_(platform, database),
      run_(std::move(run)) {
  setObjectName("frmDatabase");
  // An accepted close deletes the window, so it has to be created with new, and pointers to it are
  // void after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(TextToQt(state_.window.caption));
  // exec() returns only when the editor is closed, so the entry the editor refers to need not last
  // longer than this call.
  state_.ShowEditor = [this](EditLabelEntry& entry) {
    frmEditLabel editor(entry, this);
    editor.exec();
  };

  model_ = std::make_unique<LabelGridModel>(state_.grid, nullptr);
  grdDatabase_ = new QTableView(this);
  grdDatabase_->setObjectName("grdDatabase");
  grdDatabase_->setModel(model_.get());
  grdDatabase_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDatabase_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdDatabase_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDatabase_->verticalHeader()->hide();
  grdDatabase_->verticalHeader()->setDefaultSectionSize(grdDatabase_->fontMetrics().height() + 4);
  grdDatabase_->horizontalHeader()->setHighlightSections(false);
  grdDatabase_->horizontalHeader()->setStretchLastSection(false);
  grdDatabase_->setWordWrap(false);
  grdDatabase_->setAlternatingRowColors(true);
  connect(grdDatabase_, &QTableView::doubleClicked, this,
          [this] { Forward([this] { state_.cmdEdit_Click(); }); });

  // Shown in the grid's place while a merge or an export runs.
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("ProgressBar");
  progressBar_->setRange(0, 100);
  progressBar_->setMinimumWidth(280);
  lblProgress_ = new QLabel(this);
  lblProgress_->setObjectName("lblProgress");
  lblProgress_->setAlignment(Qt::AlignCenter);
  auto* progressArea = new QVBoxLayout;
  progressArea->addStretch(1);
  progressArea->addWidget(lblProgress_, 0, Qt::AlignHCenter);
  progressArea->addWidget(progressBar_, 0, Qt::AlignHCenter);
  progressArea->addStretch(1);

  // The buttons keep their order from the top; the banner sits above them.
  auto* side = new QVBoxLayout;
  side->addWidget(LabelBanner(" Label Database", this));
  side->addSpacing(6);
  // The three data commands go through Forward. Close leads to closeEvent instead, which does its
  // own saving without passing through run_.
  const struct {
    const char* name;
    const char* caption;
    std::function<void()> click;
  } buttons[] = {
      {"cmdClose", "&Close", [this] { close(); }},
      {"cmdEdit", "&Edit selected Label", [this] { Forward([this] { state_.cmdEdit_Click(); }); }},
      {"cmdImport", "&Import Database", [this] { Forward([this] { state_.cmdImport_Click(); }); }},
      {"cmdExport", "E&xport Database", [this] { Forward([this] { state_.cmdExport_Click(); }); }},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    // Push buttons in a QDialog are auto-default, so Enter could click one of them; in this window
    // Enter is meant to close, through EnterReleased.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, b.click);
    side->addWidget(button);
  }
  side->addStretch(1);

  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName("sbDataBar");
  statusBar->setSizeGripEnabled(true);
  numberOfSets_ = new QLabel(statusBar);
  numberOfSets_->setObjectName("NumberOfSets");
  numberOfSets_->setContentsMargins(4, 0, 4, 0);
  statusBar->addWidget(numberOfSets_, 1);

  auto* centre = new QGridLayout;
  // Grid and progress area share one cell, and the visible flags of the core decide in Redraw
  // which of them is seen.
  centre->addWidget(grdDatabase_, 0, 0);
  centre->addLayout(progressArea, 0, 0);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(8, 8, 8, 4);
  body->setSpacing(8);
  body->addLayout(centre, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(body, 1);
  layout->addWidget(statusBar);

  // At 15 twips per pixel (96 dpi) the minimum of 9270 by 4800 twips becomes 618 by 320 pixels.
  setMinimumSize(
      static_cast<int>(LabelDatabaseWindow::kMinWidthTwips / platform_.TwipsPerPixelX()),
      static_cast<int>(LabelDatabaseWindow::kMinHeightTwips / platform_.TwipsPerPixelY()));
  resize(860, 500);
  FitWindowToScreen(*this);
  Redraw();
}

// Members are destroyed before child widgets, so model_ goes while the view still exists; the view
// lets go of it first.
frmDatabase::~frmDatabase() { grdDatabase_->setModel(nullptr); }

// The dialog owner and the event hook are put back as soon as run_ returns, so run_ has to finish
// the command before returning for both to apply to it.
void frmDatabase::Forward(const std::function<void()>& command) {
  WithDialogsHere([&] {
    if (run_)
      run_(command);
    else
      command();
  });
}

void frmDatabase::WithDialogsHere(const std::function<void()>& work) {
  // The earlier owner and hook are kept and restored, so that this can run inside a command of
  // another window.
  QWidget* parentBefore = platform_.dialogParent;
  const std::function<void()> eventsBefore = platform_.beforeEvents;
  platform_.dialogParent = this;
  // The earlier hook still runs, before this window's redraw, so the window whose command is under
  // way keeps being drawn too.
  platform_.beforeEvents = [this, eventsBefore] {
    if (eventsBefore) eventsBefore();
    Redraw();
  };
  work();
  platform_.dialogParent = parentBefore;
  platform_.beforeEvents = eventsBefore;
  // The rows are brought to the view only now that the work is done; during the work the hook
  // calls Redraw alone.
  ShowGrid();
  Redraw();
}

void frmDatabase::ShowGrid() {
  // A model reset clears the view's selection, so the refresh has to come before the current row
  // is set again.
  model_->Refresh();
  for (int c = 0; c < 6; ++c)
    grdDatabase_->setColumnWidth(c, state_.columnWidths[static_cast<std::size_t>(c)]);
  // currentRow counts from 1 because grid row 0 holds the headers: 3 selects model row 2, and the
  // selection handler adds the 1 back. At 0 there is no current row and the selection is left
  // alone.
  if (state_.currentRow >= 1) {
    const QModelIndex current = model_->index(state_.currentRow - 1, 1);
    grdDatabase_->selectionModel()->setCurrentIndex(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grdDatabase_->scrollTo(current);
  }
}

// Copies the display state to the widgets without touching the grid's rows or selection, so it can
// run in the middle of a command.
void frmDatabase::Redraw() {
  WindowState& w = state_.window;
  numberOfSets_->setText(TextToQt(w.panels["NumberOfSets"]));
  grdDatabase_->setVisible(w.Control("grdDatabase").visible);
  progressBar_->setVisible(w.Control("ProgressBar").visible);
  progressBar_->setValue(static_cast<int>(w.progress["ProgressBar"]));
  lblProgress_->setVisible(w.Control("lblProgress").visible);
  lblProgress_->setText(TextToQt(w.Text("lblProgress")));
  busyCursor_.Show(w.pointer == Pointer::Hourglass);
}

// The grid is filled when the window first shows, at its real width, as part of the command
// that opened the window.
void frmDatabase::showEvent(QShowEvent* event) {
  ReleaseKeyDialog::showEvent(event);
  // With its frame known the window is fitted again, so that its title bar is on the screen too.
  QTimer::singleShot(0, this, [this] { FitWindowToScreen(*this); });
  // Show events come again whenever the window is shown anew. The flag is set before loading, so
  // one that arrives during Form_Load does not start a second fill.
  if (loaded_) return;
  loaded_ = true;
  WithDialogsHere([this] { state_.Form_Load(FontOf(grdDatabase_), width()); });
  // Connected after loading, so the selection made while the grid is first shown is not reported
  // back to the core. An invalid index is not passed on either, which leaves the core's current
  // row as it was.
  connect(grdDatabase_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) state_.grdDatabase_RowSelected(current.row() + 1);
          });
}

// Closing writes the database to its file, whatever else runs; not while this window's own
// import or export runs.
void frmDatabase::closeEvent(QCloseEvent* event) {
  // A close can arrive while a running command lets events in. Accepting it would delete the
  // window, and the core inside it, under that command.
  if (state_.busy) {
    event->ignore();
    return;
  }
  // Saving comes before accept(), while the window can still own any dialog the core opens.
  WithDialogsHere([this] { state_.Form_Unload(); });
  event->accept();
}

}  // namespace quorvel
