// The label database window: the sorted grid and its columns, editing an entry, import by merge
// or replacement, export, and writing the database when the window closes.
#include "labels/labeldatabasewindow.h"

#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"

namespace quorvel {
namespace {

// Runs the label database window against queued dialog and message answers and a temporary folder.
// A test writes label file bytes, loads them into the database, fills the grid through Form_Load
// and then calls the window's command handlers directly. Results are compared as joined strings,
// once from the database's records and once from the grid, because the two orders differ: the grid
// is sorted, and its first column holds the number of the record behind the row. The window works
// on the fixture's database, so the file must be loaded before the form.
const std::string kHeader = "source_item;target_item;rank;label;is_mandatory\r\n";

struct LabelWindowTest : DiagramTest {
  LabelDatabase database{platform, diagram, session.table, settings};
  LabelDatabaseWindow view{platform, database};
  // The hook set in the constructor calls whatever is stored here at that moment, so a test can
  // swap the editing steps between two clicks. While it is empty, the dialog ends without Apply.
  std::function<void(EditLabelEntry&)> editor;

  LabelWindowTest() {
    settings.DiagramDir = dir.path();
    view.ShowEditor = [this](EditLabelEntry& e) {
      if (editor) editor(e);
    };
  }
  // May be called again within a test: it overwrites the file, and the reload replaces the earlier
  // records, which is how a test gets back to an empty or different database.
  void Open(const std::string& bytes, int widthPx = 2000) {
    dir.Write("label_database.csv", bytes);
    database.LoadLabelDatabase();
    view.Form_Load(FontSpec{}, widthPx);
  }
  // Grid rows 1.. as "number|source|target|rank|name|mandatory".
  Strings Grid() const {
    Strings rows;
    for (std::size_t r = 1; r < view.grid.size(); ++r) {
      std::string row;
      for (const std::string& cell : view.grid[r]) row += (row.empty() ? "" : "|") + cell;
      rows.push_back(row);
    }
    return rows;
  }
  Strings Table() const {
    Strings rows;
    for (const LabelRecord& r : database.Records())
      rows.push_back(r.SourceItem + "|" + r.TargetItem + "|" + r.Rank + "|" + r.LabelText);
    return rows;
  }
  // Answers the Open dialog with a file of these bytes and the question with the answer.
  void Import(const std::string& bytes, MsgResult answer, const std::string& name = "import.csv") {
    // Both answers have to be queued before the click, since the handler asks for them while it
    // runs. Write returns the full path, which serves as the file picked in the dialog.
    platform.dialogAnswers.push_back(dir.Write(name, bytes));
    platform.msgAnswers.push_back(answer);
    view.cmdImport_Click();
  }
};

TEST_F(LabelWindowTest, ShowsTheTableSortedWithNumbersPointingBack) {
  Open(kHeader + "B;x;2;bx2;True\r\nA;y;1;ay1;False\r\nB;x;10;bx10;True\r\n");
  EXPECT_EQ(view.window.caption, "Trellith - Label Database");
  EXPECT_EQ(view.window.panels["NumberOfSets"], "Number of Labels in Database: 3");
  EXPECT_EQ(view.grid[0], (LabelDatabaseWindow::Row{"#", "Source Item", "Target Item", "Rank",
                                                    "Name", "Is Mandatory"}));
  // Ranks sort as text, so 10 comes before 2. The numbers 2, 3, 1 are the positions in the loaded
  // file: A was its second record, B with rank 10 its third.
  EXPECT_EQ(Grid(), (Strings{"2|A|y|1|ay1|False", "3|B|x|10|bx10|True", "1|B|x|2|bx2|True"}));
  EXPECT_EQ(view.currentRow, 1);
  // 7 pixels a byte plus 8; Rank and Is Mandatory as wide as their headers.
  EXPECT_EQ(view.columnWidths, (std::array<int, 6>{15, 85, 85, 36, 36, 92}));
  // Source and target columns at most half the window wide.
  Open(kHeader + "A_VERY_LONG_ENTITY_NAME;x;1;a;True\r\n", 100);
  // The name has 23 bytes and would need 23 * 7 + 8 = 169 pixels; half of the 100 pixel window is
  // 50. The target column is capped as well, as its header alone needs 85.
  EXPECT_EQ(view.columnWidths[1], 50);
  EXPECT_EQ(view.columnWidths[2], 50);
}

TEST_F(LabelWindowTest, EditChangesTheRecordOfTheSelectedRow) {
  Open(kHeader + "B;x;2;old;True\r\nA;y;1;ay1;False\r\n");
  view.grdDatabase_RowSelected(2);  // B, record 1
  editor = [](EditLabelEntry& e) {
    EXPECT_EQ(e.lblSource, "B");
    EXPECT_EQ(e.lblTarget, "x");
    EXPECT_EQ(e.lblRank, "2");
    EXPECT_EQ(e.txtName, "old");
    EXPECT_TRUE(e.chkMandatory);
    e.txtName = "new";
    e.chkMandatory = false;
    e.cmdApply_Click();
  };
  view.cmdEdit_Click();
  // Grid row 2 shows record 1, so the edit has to go through the number column; taking the row as
  // the record number would change A instead.
  EXPECT_EQ(database.Record(1).LabelText, "new");
  EXPECT_FALSE(database.Record(1).IsMandatory);
  EXPECT_EQ(Grid()[1], "1|B|x|2|new|False");
  // The selection survives the refill of the grid. The second edit below depends on that, as it
  // selects no row itself.
  EXPECT_EQ(view.currentRow, 2);

  // A name shorter than two characters is not taken; the flag is.
  editor = [](EditLabelEntry& e) {
    e.txtName = "n";
    e.chkMandatory = true;
    e.cmdApply_Click();
  };
  view.cmdEdit_Click();
  // The flag going from False back to True shows that Apply did run, so the unchanged name comes
  // from the length rule and not from an ignored click.
  EXPECT_EQ(Grid()[1], "1|B|x|2|new|True");

  // Nothing to edit in an empty database.
  Open(kHeader);
  bool opened = false;
  editor = [&](EditLabelEntry&) { opened = true; };
  view.cmdEdit_Click();
  EXPECT_FALSE(opened);
}

TEST_F(LabelWindowTest, MergeKeepsEachRecordOnceInSortedOrder) {
  // Loaded and then imported, this makes six records: four equal ones for A and two for B. Merging
  // leaves one of each, so duplicates inside a single file go too.
  const std::string file = kHeader + "B;x;1;bx;True\r\nA;y;1;ay;False\r\nA;y;1;ay;False\r\n";
  Open(file);
  Import(file, MsgResult::Yes);
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "Do you wish to merge the imported database with the one already loaded, or do you "
            "want to replace the existing database with the imported one? Chosse \"Yes\" to "
            "merge, \"No\" to replace.");
  EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(Table(), (Strings{"A|y|1|ay", "B|x|1|bx"}));
  EXPECT_EQ(Grid(), (Strings{"1|A|y|1|ay|False", "2|B|x|1|bx|True"}));
  EXPECT_EQ(view.window.panels["NumberOfSets"], "Number of Labels in Database: 2");
  // The grid, progress bar and pointer have to be back in their normal state once the import is
  // done.
  EXPECT_TRUE(view.window.Control("grdDatabase").visible);
  EXPECT_FALSE(view.window.Control("ProgressBar").visible);
  EXPECT_EQ(view.window.pointer, Pointer::Normal);
}

TEST_F(LabelWindowTest, MergeComparesOnlySortedNeighbours) {
  // Equal records with another label of the same source, target and rank between them.
  Open(kHeader + "A;x;1;b;True\r\n");
  Import(kHeader + "A;x;1;a;True\r\nA;x;1;b;True\r\n", MsgResult::Yes);
  // Sorting goes by source, target and rank, not by label, and keeps the loaded record ahead of
  // the imported ones. The order is b, a, b, where no two neighbours are equal, so both b records
  // stay.
  EXPECT_EQ(Table(), (Strings{"A|x|1|b", "A|x|1|a", "A|x|1|b"}));
}

TEST_F(LabelWindowTest, MergeOfExactlyTwoRecords) {
  Open(kHeader + "A;x;1;a;True\r\n");
  Import(kHeader + "A;x;1;a;True\r\n", MsgResult::Yes);
  EXPECT_EQ(Table(), Strings{"A|x|1|a"});
  // With two records there is a single pair to compare, the smallest merge that can find a
  // duplicate, and the progress must still end at 100.
  EXPECT_EQ(view.window.progress["ProgressBar"], 100);
}

TEST_F(LabelWindowTest, ReplaceTakesTheImportedRecordsInFileOrder) {
  Open(kHeader + "Z;z;1;old;True\r\n");
  // The header names differ and the separator is a comma, yet the file is taken. Rank 07 is stored
  // as 7.
  Import("s,t,r,l,m\r\nC,x,07,c,True\r\nA,x,1,a,True\r\nB,x,1,b,False\r\n", MsgResult::No);
  EXPECT_EQ(Table(), (Strings{"C|x|7|c", "A|x|1|a", "B|x|1|b"}));
  EXPECT_EQ(Grid(), (Strings{"2|A|x|1|a|True", "3|B|x|1|b|False", "1|C|x|7|c|True"}));
}

TEST_F(LabelWindowTest, ImportsNothingFromAFileThatIsNoLabelFile) {
  const std::string noImport =
      "No new database entries were imported. Please make sure that the file you selected is "
      "indeed a Label Database file.";
  struct Case {
    const char* name;
    std::string answer;  // the Open dialog's path
    Strings messages;
  };
  const Case cases[] = {
      {"cancelled", "", {noImport}},
      {"not .csv", dir.Write("labels.txt", kHeader + "A;x;1;a;True\r\n"), {noImport}},
      {"empty", dir.Write("empty.csv", ""), {noImport}},
      {"first record fails", dir.Write("bad.csv", kHeader + "A;x;1;a\r\n"), {noImport}},
      {"no separator",
       dir.Write("tabs.csv", "a\tb\r\nA\tx\r\n"),
       {"The values in the label database file have to be separated by either commas or "
        "semicolons.",
        noImport}},
  };
  Open(kHeader + "Z;z;1;mine;True\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.messages.clear();
    // Assigning instead of appending drops any answer an earlier case left unused. No message
    // answer is queued, because an import without records ends before the merge question.
    platform.dialogAnswers = {c.answer};
    view.cmdImport_Click();
    Strings shown;
    for (const auto& m : platform.messages) shown.push_back(m.text);
    EXPECT_EQ(shown, c.messages);
    // The cases share one window, so each of them must leave the loaded record in place for the
    // next.
    EXPECT_EQ(Table(), Strings{"Z|z|1|mine"});
  }
  EXPECT_EQ(platform.dialogs.back().title, "Open an Trellith");
  EXPECT_EQ(platform.dialogs.back().initialDir, dir.path());
  EXPECT_EQ(platform.dialogs.back().filter,
            "*.csv (Comma-Separated Values)|*.CSV|*.* (All Files)|*.*");
}

// The dialog shows label files whatever the letter case of their ending, and takes them too.
TEST_F(LabelWindowTest, ImportsAFileWithAnUpperCaseEnding) {
  Open(kHeader);
  Import(kHeader + "A;x;1;a;True\r\n", MsgResult::No, "LABELS.CSV");
  EXPECT_EQ(Table(), Strings{"A|x|1|a"});
}

TEST_F(LabelWindowTest, ImportKeepsTheRecordsBeforeAFailingLine) {
  Open(kHeader);
  // Reading stops at the broken line, so C is lost although its own line is good. Unlike a file
  // whose first record fails, this one still replaces the database with what was read.
  Import(kHeader + "A;x;1;a;True\r\nB;x;1;b;True\r\nbroken\r\nC;x;1;c;True\r\n", MsgResult::No);
  EXPECT_EQ(Table(), (Strings{"A|x|1|a", "B|x|1|b"}));
}

TEST_F(LabelWindowTest, ExportWritesTheGridOrderAndReadsBack) {
  Open(kHeader + "B;x;2;bx;True\r\nA;y;1;ay;False\r\n");
  const std::string target = dir.path() + "/export.csv";
  platform.dialogAnswers.push_back(target);
  view.cmdExport_Click();
  EXPECT_EQ(platform.dialogs.back().title, "Export Label Database");
  EXPECT_EQ(platform.dialogs.back().fileName, "label_database.csv");
  EXPECT_TRUE(platform.dialogs.back().overwritePrompt);
  const std::string exported = kHeader + "A;y;1;ay;False\r\nB;x;2;bx;True\r\n";
  EXPECT_EQ(dir.Read(target), exported);
  EXPECT_TRUE(view.window.Control("grdDatabase").visible);

  // Through the import and through the start-up loading alike.
  Import(exported, MsgResult::No);
  EXPECT_EQ(Table(), (Strings{"A|y|1|ay", "B|x|2|bx"}));
  Open(exported);
  EXPECT_EQ(Table(), (Strings{"A|y|1|ay", "B|x|2|bx"}));

  // A cancelled dialog writes nothing; a folder that is not there is reported.
  platform.messages.clear();
  // Both queued paths are used up by now, so this dialog gets no answer and counts as cancelled.
  // The next call skips the dialog, and OnlyMessage then also proves that cancelling reported
  // nothing.
  view.cmdExport_Click();
  view.ExportLabelDatabase(dir.path() + "/missing/export.csv");
  EXPECT_EQ(platform.OnlyMessage(),
            "Could not save the Label Database. Please make sure that you have write access to "
            "the installation directory, and the file is not write-protected.\n\n" +
                dir.path() + "/missing/export.csv: No such file or directory");
}

TEST_F(LabelWindowTest, ClosingWritesTheDatabaseUnlessTheFileWasReadInPart) {
  Open(kHeader + "B;x;2;bx;True\r\nA;y;1;ay;False\r\n");
  view.Form_Unload();
  EXPECT_EQ(dir.Read(dir.path() + "/label_database.csv"),
            kHeader + "A;y;1;ay;False\r\nB;x;2;bx;True\r\n");

  // A label the prompt added while the window was open is written too.
  database.Append({"C", "z", "1", "added", true});
  // The record goes straight into the database, past the window's own commands, so the save has to
  // use the current records and not the state at Form_Load.
  view.Form_Unload();
  EXPECT_EQ(dir.Read(dir.path() + "/label_database.csv"),
            kHeader + "A;y;1;ay;False\r\nB;x;2;bx;True\r\nC;z;1;added;True\r\n");

  // Only B is read from this file. Saving would write B alone and lose the unread line, so the
  // bytes must come back unchanged.
  const std::string partial = kHeader + "B;x;2;bx;True\r\nbroken\r\n";
  Open(partial);
  view.Form_Unload();
  EXPECT_EQ(dir.Read(dir.path() + "/label_database.csv"), partial);
}

}  // namespace
}  // namespace quorvel
