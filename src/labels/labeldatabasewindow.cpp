/*
 * Shows the label records as a sorted grid and lets the user edit, import, merge and export them.
 * The first cell of each row holds its record's number, which ties the sorted rows to the unsorted
 * table. Edits go to the database and the row together; import and merge change the database and
 * then rebuild the grid. Export writes the grid's rows, not the table, so the two must agree
 * before it runs.
 */
#include "labels/labeldatabasewindow.h"

#include <algorithm>
#include <tuple>

#include "part21/stepsession.h"
#include "platform/dialogfilter.h"
#include "platform/replacingfile.h"
#include "platform/timeslice.h"
#include "shell/settingstext.h"

namespace quorvel {

namespace {

const LabelDatabaseWindow::Row kHeaders{"#",    "Source Item", "Target Item",
                                        "Rank", "Name",        "Is Mandatory"};

// Meant for data rows only: the header's "#" gives 0, which is no valid record number.
std::int32_t RecordNumber(const LabelDatabaseWindow::Row& row) {
  return RankValue(row[0]).value_or(0);
}

}  // namespace

// ---- frmEditLabel ----

EditLabelEntry::EditLabelEntry(LabelDatabaseWindow& owner, std::int32_t row)
    : owner_(owner), row_(row), record_(RecordNumber(owner.grid[static_cast<std::size_t>(row)])) {
  // The record was looked up through the row's number cell because sorting separates the two: row
  // 1 may well show record 7. The row must be a data row of the grid.
  owner_.grdDatabase_RowSelected(row_);
  const LabelRecord& r = owner_.database_.Record(record_);
  lblSource = r.SourceItem;
  lblTarget = r.TargetItem;
  lblRank = r.Rank;
  txtName = r.LabelText;
  chkMandatory = r.IsMandatory;
}

void EditLabelEntry::cmdApply_Click() {
  LabelDatabase& database = owner_.database_;
  // A name that is too short leaves the old label in place, while the mandatory flag is still
  // applied.
  const std::string text =
      LongEnoughForLabel(txtName) ? txtName : database.Record(record_).LabelText;
  database.SetLabel(record_, text, chkMandatory);
  LabelDatabaseWindow::Row& row = owner_.grid[static_cast<std::size_t>(row_)];
  // Read back from the database, since SetLabel passes the text through StorableLabelText and may
  // store something other than what was typed. The row can stay where it is because the label is
  // not part of the sort order.
  row[4] = database.Record(record_).LabelText;
  row[5] = BoolText(chkMandatory);
  owner_.grdDatabase_RowSelected(row_);
}

// ---- frmDatabase ----

LabelDatabaseWindow::LabelDatabaseWindow(Platform& platform, LabelDatabase& database)
    : platform_(platform), database_(database) {
  window.caption = "Trellith - Label Database";
  window.Show("ProgressBar", false);
  window.Show("lblProgress", false);
}

// The font and width must be stored before the grid is shown, as MeasureColumns uses both. A width
// of 0 leaves the columns without an upper limit.
void LabelDatabaseWindow::Form_Load(const FontSpec& gridFont, int windowWidthPixels) {
  gridFont_ = gridFont;
  windowWidth_ = windowWidthPixels;
  ShowLabelDatabase();
}

void LabelDatabaseWindow::FillGrid(const std::vector<LabelRecord>& records) {
  grid.assign(1, kHeaders);
  grid.reserve(records.size() + 1);
  for (std::size_t k = 0; k < records.size(); ++k) {
    const LabelRecord& r = records[k];
    grid.push_back({std::to_string(k + 1), r.SourceItem, r.TargetItem, r.Rank, r.LabelText,
                    BoolText(r.IsMandatory)});
  }
  // Whole rows move, so the number column keeps pointing at each row's record.
  std::stable_sort(grid.begin() + 1, grid.end(), [](const Row& a, const Row& b) {
    // Ranks compare as text, so "10" comes before "2". Records that agree in source, target and
    // rank keep the order they had in the list, which Merge relies on.
    return std::tie(a[1], a[2], a[3]) < std::tie(b[1], b[2], b[3]);
  });
}

void LabelDatabaseWindow::MeasureColumns() {
  for (std::size_t c = 0; c < columnWidths.size(); ++c) {
    // Rank and the truth column are as wide as their headers.
    const std::size_t rows = c == 3 || c == 5 ? 1 : grid.size();
    int widest = 0;
    for (std::size_t r = 0; r < rows; ++r)
      widest = std::max(widest, platform_.TextExtent(grid[r][c], gridFont_).cx);
    columnWidths[c] = widest + 8;
  }
  if (windowWidth_ > 0) {
    // The two item columns may each take at most half the window: at 800 pixels, a source column
    // measured at 520 is cut to 400.
    columnWidths[1] = std::min(columnWidths[1], windowWidth_ / 2);
    columnWidths[2] = std::min(columnWidths[2], windowWidth_ / 2);
  }
}

void LabelDatabaseWindow::ShowLabelDatabase() {
  window.panels["NumberOfSets"] =
      "Number of Labels in Database: " + std::to_string(database_.LabelDatabaseCount());
  FillGrid(database_.Records());
  MeasureColumns();
  // Row 0 is the header and stands for no selection, which is what an empty database gets.
  currentRow = grid.size() > 1 ? 1 : 0;
}

void LabelDatabaseWindow::grdDatabase_RowSelected(std::int32_t row) {
  if (row >= 1 && row < static_cast<std::int32_t>(grid.size())) currentRow = row;
}

void LabelDatabaseWindow::cmdEdit_Click() {
  // An empty database has no row whose record could be edited.
  if (currentRow < 1 || currentRow >= static_cast<std::int32_t>(grid.size())) return;
  // The entry lives only until this method returns, so ShowEditor must be finished with it by
  // then.
  EditLabelEntry entry(*this, currentRow);
  if (ShowEditor) ShowEditor(entry);
}

void LabelDatabaseWindow::ShowProgress(const std::string& text) {
  window.Show("grdDatabase", false);
  window.SetProgress("ProgressBar", 0);
  window.Show("ProgressBar");
  window.SetText("lblProgress", text);
  window.Show("lblProgress");
  platform_.DoEvents();
}

void LabelDatabaseWindow::HideProgress() {
  window.Show("ProgressBar", false);
  window.Show("lblProgress", false);
  window.Show("grdDatabase");
  platform_.DoEvents();
}

// Fills imported_ and returns its size. A path without the .csv ending, a file without separators
// and a failure before the second line all give 0, which the caller reports as nothing imported.
std::int32_t LabelDatabaseWindow::ReadLabelFile() {
  imported_.clear();
  FileDialogOptions options;
  options.initialDir = database_.Folder();
  options.filter = kLabelFileFilter;
  options.title = "Open an Trellith";
  const std::string path = platform_.ShowOpen(options);
  if (!EndsWithAnyCase(path, ".csv")) return 0;
  LabelFileContents file = ReadLabelRecords(path);
  switch (file.status) {
    case LabelFileStatus::NoSeparator:
      platform_.MsgBox(kNoSeparatorMessage, kTrellith, MsgIcon::Exclamation);
      return 0;
    case LabelFileStatus::Failed:
      // A read that failed later still delivers the records gathered before it stopped.
      if (file.linesBegun < 2) return 0;
      break;
    case LabelFileStatus::Complete:
      break;
  }
  imported_ = std::move(file.records);
  return static_cast<std::int32_t>(imported_.size());
}

void LabelDatabaseWindow::cmdImport_Click() {
  busy = true;
  if (ReadLabelFile() == 0) {
    platform_.MsgBox(
        "No new database entries were imported. Please make sure that the file you selected is "
        "indeed a Label Database file.",
        kTrellith, MsgIcon::Exclamation);
    busy = false;
    return;
  }
  const MsgResult answer = platform_.MsgBox(
      "Do you wish to merge the imported database with the one already loaded, or do you want to "
      "replace the existing database with the imported one? Chosse \"Yes\" to merge, \"No\" to "
      "replace.",
      kTrellith, MsgIcon::Question, MsgButtons::YesNo);
  window.pointer = Pointer::Hourglass;
  if (answer == MsgResult::Yes) {
    Merge(imported_);
  } else {
    // Replacing cuts an import that is over the record limit, whereas Merge refuses one and leaves
    // the table as it was.
    database_.Replace(imported_);
    ShowLabelDatabase();
  }
  imported_.clear();
  window.pointer = Pointer::Normal;
  busy = false;
}

// Both tables together, sorted, each record once where sorted neighbours agree in all five
// fields; the database then takes that sorted order.
void LabelDatabaseWindow::Merge(const std::vector<LabelRecord>& imported) {
  std::vector<LabelRecord> all = database_.Records();
  // The existing records go in first. Where an import has another label for the same source,
  // target and rank, the existing record therefore stays ahead of it, and LookupLinkLabel, which
  // takes the first match, goes on using it.
  all.insert(all.end(), imported.begin(), imported.end());
  ShowProgress("Merging Databases...");
  FillGrid(all);

  const std::size_t c = all.size();
  TimeSlice slice(platform_);
  // One entry more than there are records, so that the indexes equal the grid's row numbers; entry
  // 0 belongs to the header.
  std::vector<bool> keep(c + 1, true);
  // Removing a row never changes the rows below it, so each row is compared with its
  // neighbour in the sorted order as it was.
  for (std::size_t i = c; i >= 2; --i) {
    slice.Yield([&] {
      // With two records the loop has a single step: it is the whole of the work.
      window.SetProgress("ProgressBar", c > 2 ? (c - i) * 100.0 / (c - 2) : 100.0);
    });
    const std::int32_t a = RecordNumber(grid[i]);
    const std::int32_t b = RecordNumber(grid[i - 1]);
    // The lower row of an equal pair is dropped, so of equal rows 4, 5 and 6 only row 4 remains.
    // Equal records parted by one with a different label are not neighbours, and both stay.
    if (all[static_cast<std::size_t>(a - 1)] == all[static_cast<std::size_t>(b - 1)])
      keep[i] = false;
  }

  window.SetText("lblProgress", "Saving new Database...");
  std::vector<LabelRecord> merged;
  merged.reserve(c);
  for (std::size_t i = 1; i <= c; ++i) {
    slice.Yield([&] { window.SetProgress("ProgressBar", i * 100.0 / c); });
    if (keep[i]) merged.push_back(all[static_cast<std::size_t>(RecordNumber(grid[i]) - 1)]);
  }
  // Tested after duplicates are gone: 20000 and 15000 records fit if at least 2233 of them drop
  // out. The check comes before Replace, which would cut the surplus.
  if (merged.size() > kMaxLabelRecords) {
    platform_.MsgBox(
        "The merged Label Database would hold more than 32767 labels. Nothing was "
        "imported.",
        kTrellith, MsgIcon::Exclamation);
  } else {
    database_.Replace(std::move(merged));
  }
  // Needed after a refusal too, because the grid still shows the combined list, whose numbers do
  // not belong to the database's records.
  ShowLabelDatabase();
  HideProgress();
}

void LabelDatabaseWindow::ExportLabelDatabase(std::string path) {
  if (path.empty()) {
    FileDialogOptions options;
    options.fileName = kLabelFileName;
    options.initialDir = database_.Folder();
    options.overwritePrompt = true;
    options.filter = kLabelFileFilter;
    options.title = "Export Label Database";
    path = platform_.ShowSave(options);
    if (path.empty()) return;
  }
  // Labels the prompt added while the window was open are not in the grid yet; the file gets
  // them too (the window's closing write comes after the shutdown's own).
  if (grid.size() - 1 != database_.Records().size()) ShowLabelDatabase();
  // Restored at the end instead of cleared, so an export started while the window was already busy
  // does not end that state.
  const bool wasBusy = busy;
  busy = true;
  ShowProgress("Saving Database ...");
  // In the grid's order, as the user sees it.
  const std::size_t count = grid.size() - 1;
  std::vector<LabelRecord> rows;
  rows.reserve(count);
  TimeSlice slice(platform_);
  // An empty grid has a count of 0, so the loop and its division are skipped and a file without
  // records is written.
  for (std::size_t r = 1; r <= count; ++r) {
    slice.Yield([&] { window.SetProgress("ProgressBar", r * 100.0 / count); });
    const Row& row = grid[r];
    // The flag is recovered from its display text, so the cell must have been filled by BoolText,
    // as FillGrid and cmdApply_Click do.
    rows.push_back({row[1], row[2], row[3], row[4], row[5] == BoolText(true)});
  }
  const std::string error = ReplaceFileWith(path, LabelFileText(rows));
  HideProgress();
  busy = wasBusy;
  if (!error.empty()) {
    platform_.MsgBox(
        "Could not save the Label Database. Please make sure that you have write access to the "
        "installation directory, and the file is not write-protected.\n\n" +
            error,
        kTrellith, MsgIcon::Exclamation);
  }
}

// Passing the database's own path skips the save dialog, so closing the window writes the grid's
// order over the label file without asking.
void LabelDatabaseWindow::Form_Unload() {
  // After a start-up load that stopped early the file is left alone (shutdown says so).
  if (database_.MayWriteFile()) ExportLabelDatabase(database_.FilePath());
}

}  // namespace quorvel
