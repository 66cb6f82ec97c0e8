// Trellith's reading of the label database, a file users edit by hand and import from others:
// any bytes as label_database.csv, loaded at start-up, used to label the links of a small
// diagram and written back at shutdown. A complete read writes back to a file that reads back
// to the same records; a partial read never replaces the user's file.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzzcheck.h"
#include "labels/labeldatabase.h"
#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "support/fakeplatform.h"

using namespace quorvel;

namespace {

constexpr const char* kStep =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('x');\r\nENDSEC;\r\nDATA;\r\n"
    "#1=PRODUCT('p','name',$,(#2));\r\n#2=CONTEXT('c');\r\n#3=DEFINITION(#1,#2,'x');\r\n"
    "#4=OTHER_THING(#3,#3);\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing::TempDir& dir = fuzz::Scratch();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Reading the bytes: at most a full table, and a complete read survives a write and a read.
  const LabelFileContents contents = ReadLabelText(bytes);
  FUZZ_CHECK(contents.records.size() <= kMaxLabelRecords, "at most a full table");
  if (contents.status == LabelFileStatus::Complete) {
    const std::string text = LabelFileText(SortedForFile(contents.records));
    const LabelFileContents back = ReadLabelText(text);
    FUZZ_CHECK(
        back.status == LabelFileStatus::Complete && back.records.size() == contents.records.size(),
        "a written database reads back whole");
    FUZZ_CHECK(LabelFileText(back.records) == text, "a written database reads back the same");
  }

  // The database in use: loaded from the file, labelling links, saved.
  testing::FakePlatform platform;
  WindowState window;
  StepSession session(platform, window);
  OpenStepFile(session, dir.Write("d.stp", kStep));
  ParseStepFile(session);
  FUZZ_CHECK(session.tableComplete, "the fixed file parses");
  UserSettings settings;
  settings.DiagramDir = dir.path();
  Diagram diagram(platform, session, settings);
  diagram.View.FensterWidth = 9000;
  diagram.View.FensterHeight = 6000;
  LabelDatabase database(platform, diagram, session.table, settings);
  diagram.Labels = &database;
  diagram.InstanceTableReplaced();
  const std::string file = dir.Write("label_database.csv", bytes);
  platform.messages.clear();

  const std::int16_t result = database.LoadLabelDatabase();
  FUZZ_CHECK(result == 0 || result == -1, "the load says whether it read everything");
  FUZZ_CHECK(database.LabelDatabaseCount() >= 0, "a table of records");

  // Every instance on the diagram: each new link asks the database for its label.
  ListState& list = window.lists["cmbEntityWahl"];
  for (int placed = 0; placed < 4 && !list.items.empty(); ++placed) {
    list.selected = 0;
    diagram.PlacePointX = 600 + 1500 * placed;
    diagram.PlacePointY = 300 + 900 * (placed % 2);
    diagram.AddItemToDiagram();
  }
  for (std::int32_t k = 1; k <= diagram.LinkCount(); ++k)
    FUZZ_CHECK(
        diagram.Link(k).LabelIndex >= 0 && diagram.Link(k).LabelIndex <= diagram.LabelCount(),
        "a link's label exists");

  const bool mayWrite = database.MayWriteFile();
  database.SaveLabelDatabase();
  if (!mayWrite)
    FUZZ_CHECK(Bytes(file) == bytes, "a database read in part leaves the file as it was");
  else
    FUZZ_CHECK(Bytes(file) == LabelFileText(SortedForFile(database.Records())),
               "the database is written sorted");
  return 0;
}
