#include "model/stepparser.h"

#include <algorithm>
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
constexpr const char* kParseAborted = "File parsing aborted.";
constexpr const char* kNoAccess =
    "Error accessing the input file. Please make sure that you have read access to the file.";

// The line table: the normalised instance records, kept one after the other in one text, and
// for each its place in that text and its instance number as a sort key.
struct LineTable {
  struct Row {
    std::size_t offset = 0, length = 0;
    bool numeric = false;
    std::string_view digits;  // the number without leading zeros
  };
  std::string text;
  std::vector<Row> rows;

  std::string_view Record(const Row& row) const {
    return std::string_view(text).substr(row.offset, row.length);
  }
  // The number is what stands between the "#" and the first "="; call once the text is complete.
  void SetNumberKeys() {
    for (Row& row : rows) {
      const std::string_view record = Record(row);
      const std::size_t eq = record.find('=');
      std::string_view number = TrimBlanks(record.substr(1, eq == npos ? npos : eq - 1));
      row.numeric = !number.empty() && std::all_of(number.begin(), number.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
      while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
      row.digits = number;
    }
  }
};

// Ascending by numeric value, of any length; malformed numbers go last, in file order.
bool NumberLess(const LineTable::Row& a, const LineTable::Row& b) {
  if (a.numeric != b.numeric) return a.numeric;
  if (!a.numeric) return false;
  if (a.digits.size() != b.digits.size()) return a.digits.size() < b.digits.size();
  return a.digits < b.digits;
}

double Percent(double done, double total) {
  return total > 0 ? std::min(100.0, done * 100.0 / total) : 0.0;
}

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

// Reading phase: every record of the file joined up to its ";" and without comments; the
// instance records normalised into the line table. Null, or the message of the failure.
const char* ReadRecords(StepSession& s, TimeSlice& slice, LineTable& table) {
  LongOperation& op = s.op;
  LineReader reader;
  if (!reader.Open(op.StepFile)) return kNoAccess;
  table.text.reserve(static_cast<std::size_t>(s.platform.GetFileFacts(op.StepFile).length));
  double& bar = s.window.progress["barParse"];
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
    bar = Percent(op.LinesRead, op.LineCount);
    RemoveComments(text);
    if (!text.empty() && text[0] == '#') {
      NormaliseRecord(text);
      LineTable::Row& row = table.rows.emplace_back();
      row.offset = table.text.size();
      row.length = text.size();
      table.text += text;
    }
    if (op.AbortRequested) return kParseAborted;
  }
  return reader.Failed() ? kNoAccess : nullptr;
}

// Splits one record into the instance record: its name, entity name, references and values.
void FillRecord(std::string_view text, clsEntity& record, std::vector<std::string_view>& values) {
  const std::size_t eq = text.find('=');
  const std::string_view nr = eq == npos ? text.substr(0, text.find(';')) : text.substr(0, eq);
  const std::string_view body = eq == npos ? std::string_view() : text.substr(eq + 1);
  record.EntityNr(std::string(TrimBlanks(nr)));

  std::string names;
  bool anyName = false;
  values.clear();
  ForEachRecordPiece(
      body,
      [&](std::string_view piece) {
        if (anyName) names += ',';
        names.append(piece);
        anyName = true;
      },
      [&](std::string_view piece) { values.push_back(piece); });
  if (values.empty()) values.emplace_back();  // no values: one empty value

  // The name list ends at its first "+": a "+" inside a name (from a string holding a "(")
  // moves the rest of the names over to the front of the values.
  std::string moved;
  if (const std::size_t plus = names.find('+'); plus != npos) {
    moved.assign(names, plus + 1);
    moved += '+';
    for (std::size_t k = 0; k < values.size(); ++k) moved.append(k ? "," : "").append(values[k]);
    names.resize(plus);
    values.clear();
    for (std::size_t start = 0;;) {
      const std::size_t comma = moved.find(',', start);
      values.push_back(std::string_view(moved).substr(start, comma == npos ? npos : comma - start));
      if (comma == npos) break;
      start = comma + 1;
    }
  }
  record.EntityName(std::move(names));
  record.TextBoxIndex(0);

  const std::size_t refs = static_cast<std::size_t>(std::count_if(
      values.begin(), values.end(), [](std::string_view v) { return !v.empty() && v[0] == '#'; }));
  record.ReserveRelatedAttributes(refs, values.size() - refs);
  for (std::string_view v : values) {
    if (!v.empty() && v[0] == '#')
      record.AddRelated(std::string(v));
    else
      record.AddAttributes(std::string(v));
  }
}

// First run: one instance record per line-table row, in the sorted order.
bool SplitRecords(StepSession& s, TimeSlice& slice, const LineTable& lines,
                  const std::vector<std::uint32_t>& order) {
  LongOperation& op = s.op;
  double& bar = s.window.progress["barParse"];
  std::vector<std::string_view> values;
  for (std::uint32_t row : order) {
    slice.Yield();
    FillRecord(lines.Record(lines.rows[row]), s.table.Append(), values);
    ++op.RecordIndex;
    bar = Percent(op.RecordIndex, op.LineCount);
    if (op.AbortRequested) return false;
  }
  return true;
}

// Second run: references resolved in both directions through a map from instance name to
// table index; the lists come out as a comparison of every pair of records would give them.
bool ResolveReferences(StepSession& s, TimeSlice& slice) {
  InstanceTable& table = s.table;
  const std::int32_t n = table.InstanceCount;
  // The first index of each name and, for names given twice, the next index of the same name.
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
  // Every reference looked up once: its first target (0 when missing), record by record.
  std::vector<std::int32_t> target;
  std::vector<std::int32_t> incoming(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t j = 1; j <= n; ++j) {
    for (const std::string& ref : table[j].RelatedList()) {
      auto it = first.find(ref);
      const std::int32_t head = it == first.end() ? 0 : it->second;
      target.push_back(head);
      for (std::int32_t i = head; i != 0; i = nextSame[i]) ++incoming[i];
    }
  }
  for (std::int32_t i = 1; i <= n; ++i) table[i].ReserveRelating(incoming[i]);

  // Back-references: walking the referring records in table order puts them in that order.
  std::size_t k = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    slice.Yield();
    for (std::size_t r = table[j].RelatedList().size(); r > 0; --r, ++k) {
      for (std::int32_t i = target[k]; i != 0; i = nextSame[i]) {
        table[i].AddRelating(table[j].EntityNr());
        table[i].AddRelatingIndex(j);
      }
    }
    if (s.op.AbortRequested) return false;
  }

  LongOperation& op = s.op;
  double& bar = s.window.progress["barParse"];
  std::vector<std::string>& list = s.window.lists["cmbEntityWahl"].items;
  list.reserve(static_cast<std::size_t>(n));
  std::vector<std::int32_t> targets;
  k = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    op.LinesRead = i;
    slice.Yield();
    clsEntity& record = table[i];
    targets.clear();
    for (std::size_t r = record.RelatedList().size(); r > 0; --r, ++k)
      for (std::int32_t j = target[k]; j != 0; j = nextSame[j]) targets.push_back(j);
    std::sort(targets.begin(), targets.end());  // in table order of the referenced records
    record.ReserveRelatedIndex(targets.size());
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

  for (const char* key :
       {"ParseFile", "OpenStep", "FileInfo", "ClearDiagram", "PrintDiagram", "RemoveEntity",
        "SaveDiagram", "OpenDiagram", "Snapshot", "Liste", "Suchen", "Label"})
    w.EnableButton(key, false);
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

  const std::int32_t expected = std::clamp(op.LineCount, 0, kMaxInstances + 1);
  s.table.Reset(expected);
  s.tableComplete = false;
  LineTable lines;
  lines.rows.reserve(static_cast<std::size_t>(expected));

  op.OperationStart = platform.TickCount();
  const std::uint32_t parseStart = op.OperationStart;
  op.OperationMode = "ParseRead";
  TimeSlice slice(platform);
  if (const char* failure = ReadRecords(s, slice, lines))
    return FailParse(s, rememberedLabel, failure);

  w.SetProgress("barParse", 0);
  w.SetText("lblDateiname", "First Run...");
  op.OperationMode = "ParseFirstRun";
  op.OperationStart = platform.TickCount();
  lines.SetNumberKeys();
  std::vector<std::uint32_t> order(lines.rows.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return NumberLess(lines.rows[a], lines.rows[b]);
  });
  if (!SplitRecords(s, slice, lines, order)) return FailParse(s, rememberedLabel, kParseAborted);
  lines = {};

  const std::int32_t n = op.RecordIndex - 1;
  s.table.InstanceCount = n;
  s.hooks->SizeDiagramTables(n);
  const std::string withCount = s.header.CurrentFileName + " (" + std::to_string(n) + " entities)";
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
  for (const char* menu : {"mnuFile", "mnuFileInfo", "mnuSaveParsed", "mnuDrucken"}) w.Enable(menu);
  // The message comes last, so that the window behind it shows the parsed table ready for use.
  platform.MsgBox("STEP File successfully parsed in " + HoursMinutesSeconds(seconds), kTrellith,
                  MsgIcon::Information);
}

}  // namespace quorvel
