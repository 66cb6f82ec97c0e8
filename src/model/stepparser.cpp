#include "model/stepparser.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "model/recordnormaliser.h"
#include "part21/linereader.h"
#include "part21/recordtext.h"
#include "part21/timetext.h"
#include "platform/timeslice.h"

namespace quorvel {

namespace {

constexpr auto npos = std::string::npos;

// One row of the line table: a normalised record and its instance number as a sort key.
struct LineRow {
  std::string record;
  bool numeric = false;
  std::string_view digits;  // the number without leading zeros; points into record
};

void SetNumberKey(LineRow& row) {
  // The number is what stands between the "#" and the first "=".
  const std::size_t eq = row.record.find('=');
  std::string_view number = std::string_view(row.record).substr(1, eq == npos ? npos : eq - 1);
  number = TrimBlanks(number);
  row.numeric = !number.empty() && std::all_of(number.begin(), number.end(),
                                                [](char c) { return c >= '0' && c <= '9'; });
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  row.digits = number;
}

// Ascending by numeric value, of any length; malformed numbers go last in file order.
bool NumberLess(const LineRow& a, const LineRow& b) {
  if (a.numeric != b.numeric) return a.numeric;
  if (!a.numeric) return false;
  if (a.digits.size() != b.digits.size()) return a.digits.size() < b.digits.size();
  return a.digits < b.digits;
}

double Percent(double done, double total) { return total > 0 ? done * 100.0 / total : 0.0; }

const char* const kParseBusyButtons[] = {"ParseFile", "OpenStep", "FileInfo", "ClearDiagram",
                                         "PrintDiagram", "RemoveEntity", "SaveDiagram",
                                         "OpenDiagram", "Snapshot", "Liste", "Suchen", "Label"};

// Ends an unfinished parse: the partial table is discarded, the file stays ready to parse.
void FailParse(StepSession& s, const std::string& rememberedLabel, const char* message) {
  WindowState& w = s.window;
  s.table.Reset(0);
  s.tableComplete = false;
  w.pointer = Pointer::Normal;
  for (const char* key : {"ParseFile", "OpenStep", "OpenDiagram", "FileInfo"}) w.EnableButton(key);
  w.EnableButton("Cancel", false);
  w.Enable("mnuFile");
  w.Enable("mnuFileInfo");
  s.op.AbortRequested = false;
  w.Enable("picDiagram", false);
  w.SetProgress("barParse", 0);
  w.lists["cmbEntityWahl"] = ListState{};
  s.op.OperationMode.clear();
  w.SetText("lblDateiname", rememberedLabel);
  w.panels["Status"] = "Ready to parse file...";
  s.platform.MsgBox(message, kTrellith, MsgIcon::Critical);
}

constexpr const char* kParseAborted = "File parsing aborted.";
constexpr const char* kNoAccess =
    "Error accessing the input file. Please make sure that you have read access to the file.";

// Reading phase: every record of the file, joined up to its ";", without comments; the
// instance records normalised. False when the user cancelled or the file failed.
bool ReadRecords(StepSession& s, TimeSlice& slice, std::vector<LineRow>& rows,
                 const char*& failure) {
  LongOperation& op = s.op;
  LineReader reader;
  if (!reader.Open(op.StepFile)) {
    failure = kNoAccess;
    return false;
  }
  double& bar = s.window.progress["barParse"];
  const double lines = op.LineCount;
  std::string text, next;
  while (reader.ReadLine(text)) {
    slice.Yield();
    ++op.LinesRead;
    std::size_t searched = 0;
    while (text.find(';', searched) == npos && !reader.AtEnd()) {
      searched = text.size();
      reader.ReadLine(next);
      text += next;
      ++op.LinesRead;
    }
    bar = std::min(100.0, Percent(op.LinesRead, lines));
    RemoveComments(text);
    if (!text.empty() && text[0] == '#') {
      LineRow& row = rows.emplace_back();
      NormaliseRecord(text);
      row.record = text;
    }
    if (op.AbortRequested) {
      failure = kParseAborted;
      return false;
    }
  }
  if (reader.Failed()) {
    failure = kNoAccess;
    return false;
  }
  return true;
}

// First run: one instance record per row, in the sorted order.
bool SplitRecords(StepSession& s, TimeSlice& slice, const std::vector<LineRow>& rows,
                  const std::vector<std::uint32_t>& order) {
  LongOperation& op = s.op;
  double& bar = s.window.progress["barParse"];
  for (std::uint32_t rowIndex : order) {
    slice.Yield();
    std::string_view text = rows[rowIndex].record;
    const std::size_t eq = text.find('=');
    std::string_view nr = eq == npos ? text.substr(0, text.find(';')) : text.substr(0, eq);
    std::string_view body = eq == npos ? std::string_view() : text.substr(eq + 1);
    clsEntity& record = s.table.Append();
    record.EntityNr(std::string(TrimBlanks(nr)));
    SplitRecord split = SplitRecordBody(body);
    // The names end at the first "+" of names + "+" + values; a "+" in a name (from a string
    // with a "(") moves the rest of the name over to the values.
    if (const std::size_t plus = split.names.find('+'); plus != npos) {
      split.values = split.names.substr(plus + 1) + "+" + split.values;
      split.names.resize(plus);
    }
    record.EntityName(std::move(split.names));
    record.TextBoxIndex(0);
    // Every piece between commas is a reference or a value; an empty list gives one empty value.
    std::string_view values = split.values;
    for (std::size_t start = 0;;) {
      const std::size_t comma = values.find(',', start);
      std::string_view piece =
          TrimBlanks(values.substr(start, comma == npos ? npos : comma - start));
      if (!piece.empty() && piece[0] == '#')
        record.AddRelated(std::string(piece));
      else
        record.AddAttributes(std::string(piece));
      if (comma == npos) break;
      start = comma + 1;
    }
    ++op.RecordIndex;
    bar = std::min(100.0, Percent(op.RecordIndex, op.LineCount));
    if (op.AbortRequested) return false;
  }
  return true;
}

// Second run: references resolved in both directions through a map from instance name to
// table index, giving the lists a comparison of every pair would give.
bool ResolveReferences(StepSession& s, TimeSlice& slice) {
  InstanceTable& table = s.table;
  const std::int32_t n = table.InstanceCount;
  // First index of each name, and for duplicate names the next index with the same name.
  std::unordered_map<std::string_view, std::int32_t> first;
  first.reserve(static_cast<std::size_t>(n) * 2);
  std::vector<std::int32_t> nextSame(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t j = n; j >= 1; --j) {
    auto [it, inserted] = first.try_emplace(table[j].EntityNr(), j);
    if (!inserted) {
      nextSame[j] = it->second;
      it->second = j;
    }
  }
  auto forEachIndexOf = [&](const std::string& nr, auto&& action) {
    auto it = first.find(nr);
    if (it == first.end()) return;
    for (std::int32_t i = it->second; i != 0; i = nextSame[i]) action(i);
  };

  // Back-references: walking the referring records in table order puts them in that order.
  for (std::int32_t j = 1; j <= n; ++j) {
    slice.Yield();
    for (const std::string& ref : table[j].RelatedList()) {
      forEachIndexOf(ref, [&](std::int32_t i) {
        table[i].AddRelating(table[j].EntityNr());
        table[i].AddRelatingIndex(j);
      });
    }
    if (s.op.AbortRequested) return false;
  }

  LongOperation& op = s.op;
  double& bar = s.window.progress["barParse"];
  std::vector<std::string>& list = s.window.lists["cmbEntityWahl"].items;
  list.reserve(static_cast<std::size_t>(n));
  std::vector<std::int32_t> targets;
  for (std::int32_t i = 1; i <= n; ++i) {
    op.LinesRead = i;
    slice.Yield();
    clsEntity& record = table[i];
    targets.clear();
    for (const std::string& ref : record.RelatedList())
      forEachIndexOf(ref, [&](std::int32_t j) { targets.push_back(j); });
    std::sort(targets.begin(), targets.end());  // table order of the referenced instances
    for (std::int32_t j : targets) record.AddRelatedIndex(j);
    list.push_back(record.EntityNr() + "=" + record.EntityName());
    bar = Percent(i + 1, n + 1);
    if (op.AbortRequested) return false;
  }
  return true;
}

}  // namespace

void ParseStepFile(StepSession& s) {
  LongOperation& op = s.op;
  WindowState& w = s.window;
  Platform& platform = s.platform;
  if (op.StepFile.empty()) return;

  for (const char* key : kParseBusyButtons) w.EnableButton(key, false);
  w.EnableButton("Cancel");
  for (const char* menu : {"mnuFile", "mnuFileInfo", "mnuSaveParsed", "mnuDrucken"})
    w.Enable(menu, false);
  w.pointer = Pointer::Hourglass;
  w.SetProgress("barParse", 0);

  op.LinesRead = 0;
  op.RecordIndex = 1;
  s.hooks->ResetDiagramCounts();
  s.hooks->LoadDefaults();
  w.lists["cmbEntityWahl"] = ListState{};
  w.Enable("cmbEntityWahl", false);
  const std::string rememberedLabel = w.Text("lblDateiname");
  w.SetText("lblDateiname", "Reading File...");

  s.table.Reset(std::min(op.LineCount, kMaxInstances + 1));
  s.tableComplete = false;
  std::vector<LineRow> rows;
  rows.reserve(static_cast<std::size_t>(std::clamp(op.LineCount, 0, kMaxInstances + 1)));

  op.OperationStart = platform.TickCount();
  const std::uint32_t parseStart = op.OperationStart;
  op.OperationMode = "ParseRead";
  TimeSlice slice(platform);
  const char* failure = nullptr;
  if (!ReadRecords(s, slice, rows, failure)) return FailParse(s, rememberedLabel, failure);

  w.SetProgress("barParse", 0);
  w.SetText("lblDateiname", "First Run...");
  op.OperationMode = "ParseFirstRun";
  op.OperationStart = platform.TickCount();
  for (LineRow& row : rows) SetNumberKey(row);
  std::vector<std::uint32_t> order(rows.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return NumberLess(rows[a], rows[b]); });
  if (!SplitRecords(s, slice, rows, order)) return FailParse(s, rememberedLabel, kParseAborted);
  rows = {};

  const std::int32_t n = op.RecordIndex - 1;
  s.table.InstanceCount = n;
  s.hooks->SizeDiagramTables(n);
  const std::string withCount =
      s.header.CurrentFileName + " (" + std::to_string(n) + " entities)";
  w.SetText("lblDateiname", "Second Run...");
  w.SetProgress("barParse", 0);
  op.OperationMode = "ParseSecondRun";
  op.OperationStart = platform.TickCount();
  if (!ResolveReferences(s, slice)) return FailParse(s, rememberedLabel, kParseAborted);

  op.OperationMode.clear();
  s.hooks->SizeLabelArrays();
  s.tableComplete = true;
  w.pointer = Pointer::Normal;
  w.panels["Status"] = "Choose item to add to Diagram";
  w.SetText("lblDateiname", withCount);
  const std::int64_t seconds = ElapsedSeconds(parseStart, platform.TickCount());
  platform.MsgBox("STEP File successfully parsed in " + HoursMinutesSeconds(seconds), kTrellith,
                  MsgIcon::Information);

  w.Enable("picDiagram");
  w.Enable("cmbEntityWahl");
  ListState& list = w.lists["cmbEntityWahl"];
  list.selected = list.items.empty() ? -1 : 0;
  s.hooks->MachMaDefaultFonts();
  w.EnableButton("Cancel", false);
  for (const char* key : {"ClearDiagram", "PrintDiagram", "Label", "SaveDiagram", "Snapshot",
                          "OpenStep", "OpenDiagram", "Suchen", "ParseFile", "FileInfo", "Liste"})
    w.EnableButton(key);
  w.SetProgress("barParse", 0);
  for (const char* menu : {"mnuFile", "mnuFileInfo", "mnuSaveParsed", "mnuDrucken"})
    w.Enable(menu);
}

}  // namespace quorvel
