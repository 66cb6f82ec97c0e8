// The label database window frmDatabase without its widgets: the sorted grid over the database,
// editing one entry (frmEditLabel), import that merges or replaces, and export. It works on the
// main window's database directly; the Qt window draws `grid` and `window` and forwards events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "labels/labeldatabase.h"
#include "platform/platform.h"
#include "platform/windowstate.h"

namespace quorvel {

class LabelDatabaseWindow;

// The entry editor frmEditLabel without its widgets, on the grid's current row.
class EditLabelEntry {
 public:
  EditLabelEntry(LabelDatabaseWindow& owner, std::int32_t row);

  // A name of at least two characters is taken; the mandatory flag always.
  void cmdApply_Click();

  std::string lblSource;
  std::string lblTarget;
  std::string lblRank;
  std::string txtName;
  bool chkMandatory = false;

 private:
  LabelDatabaseWindow& owner_;
  std::int32_t row_;
  std::int32_t record_;
};

class LabelDatabaseWindow {
 public:
  // Grid columns: "#" (record number), Source Item, Target Item, Rank, Name, Is Mandatory.
  using Row = std::array<std::string, 6>;
  static constexpr const char* kGridFormat =
      "^#|<Source Item|<Target Item|^Rank|<Name|^Is Mandatory";
  static constexpr const char* kLabelFileFilter =
      "*.csv (Comma-Separated Values)|*.CSV|*.* (All Files)|*.*";
  // The window is kept at least this large (twips).
  static constexpr int kMinWidthTwips = 9270;
  static constexpr int kMinHeightTwips = 4800;

  LabelDatabaseWindow(Platform& platform, LabelDatabase& database);

  // Opening: the grid is filled. The font and width the grid's columns are measured with come
  // from the window.
  void Form_Load(const FontSpec& gridFont, int windowWidthPixels);
  void ShowLabelDatabase();
  // The grid's current row (1-based); the whole row is selected.
  void grdDatabase_RowSelected(std::int32_t row);
  void cmdEdit_Click();  // also a double-click on the grid
  void cmdImport_Click();
  void cmdExport_Click() { ExportLabelDatabase(""); }
  std::int32_t ReadLabelFile();
  // Writes the grid's rows to the path, or to a file the user chooses when it is empty.
  void ExportLabelDatabase(std::string path);
  // Closing writes the database to its own file.
  void Form_Unload();

  // Row 0 holds the headers; rows 1.. the records, sorted.
  std::vector<Row> grid;
  std::array<int, 6> columnWidths{};  // pixels
  std::int32_t currentRow = 0;        // 0: none
  // The status panel "NumberOfSets", the progress bar "ProgressBar", the label "lblProgress"
  // and the grid "grdDatabase" (visible or not), and the pointer.
  WindowState window;
  // True while a command runs; the window does not close then.
  bool busy = false;
  // Shows frmEditLabel modally.
  std::function<void(EditLabelEntry&)> ShowEditor;

 private:
  friend class EditLabelEntry;
  void FillGrid(const std::vector<LabelRecord>& records);
  void MeasureColumns();
  void ShowProgress(const std::string& text);
  void HideProgress();
  void Merge(const std::vector<LabelRecord>& imported);

  Platform& platform_;
  LabelDatabase& database_;
  FontSpec gridFont_;
  int windowWidth_ = 0;
  std::vector<LabelRecord> imported_;
};

}  // namespace quorvel
