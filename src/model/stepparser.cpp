#include "model/stepparser.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>

#include "model/parseprogress.h"
#include "model/recordnormaliser.h"
#include "model/recordsplitter.h"
#include "model/referenceresolver.h"
#include "part21/linereader.h"
#include "part21/recordtext.h"
#include "part21/stepfileloader.h"
#include "part21/textscan.h"
#include "part21/timetext.h"
#include "platform/heaptuning.h"
#include "platform/timeslice.h"

namespace quorvel {

namespace {

constexpr auto npos = std::string::npos;
constexpr const char* kParseAborted = "File parsing aborted.";
constexpr const char* kNoAccess =
    "Error accessing the input file. Please make sure that you have read access to the file.";
constexpr const char* kNoMemory =
    "There is not enough memory to parse this STEP File. Please close other programs and try "
    "again.";
constexpr const char* kTooLarge = "This STEP File is too large to be parsed.";

// The line table: the normalised instance records, kept one after the other in the instance
// table's text store, and for each its place there and its instance number as a sort key.
struct LineTable {
  // A number of up to 19 digits is its own key; longer numbers and malformed names (the rare
  // rest) share the largest key and are compared by their text.
  static constexpr std::uint64_t kTextKey = std::numeric_limits<std::uint64_t>::max();
  struct Row {
    std::uint64_t key = kTextKey;
    std::uint32_t offset = 0, length = 0;
  };
  std::vector<Row> rows;

  // The number is what stands between the "#" and the first "=".
  static std::string_view Number(std::string_view record) {
    const std::size_t eq = record.find('=');
    return TrimBlanks(record.substr(1, eq == npos ? npos : eq - 1));
  }
  static bool IsDigits(std::string_view number) {
    return !number.empty() &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  static std::string_view WithoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
  }
  // eq: where the record's first "=" stands (npos for none), found on the way.
  static std::uint64_t Key(std::string_view record, std::size_t& eq) {
    // Mostly "#", digits and "=": read at once.
    std::uint64_t value = 0;
    std::size_t k = 1;
    for (const std::size_t end = std::min<std::size_t>(record.size(), 19); k < end; ++k) {
      const unsigned digit = static_cast<unsigned char>(record[k]) - unsigned{'0'};
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    if (k > 1 && k < record.size() && record[k] == '=') {
      eq = k;
      return value;
    }
    eq = record.find('=');
    const std::string_view number = Number(record);
    if (!IsDigits(number)) return kTextKey;
    const std::string_view digits = WithoutLeadingZeros(number);
    if (digits.size() > 19) return kTextKey;
    value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
  }
  // Ascending by numeric value, of any length; malformed numbers go last, in file order.
  static bool TextLess(std::string_view a, std::string_view b) {
    const std::string_view na = Number(a), nb = Number(b);
    const bool da = IsDigits(na), db = IsDigits(nb);
    if (da != db) return da;
    if (!da) return false;
    const std::string_view x = WithoutLeadingZeros(na), y = WithoutLeadingZeros(nb);
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
  }
  // The order that sorts the rows (row indexes, sorted position by position), or nothing when
  // they are in order already, as most files list their instances.
  std::vector<std::uint32_t> SortedOrder(const InstanceStore& store) const {
    auto less = [&store](const Row& a, const Row& b) {
      if (a.key != kTextKey || b.key != kTextKey) return a.key < b.key;
      return TextLess(store.Text({a.offset, a.length}), store.Text({b.offset, b.length}));
    };
    if (std::is_sorted(rows.begin(), rows.end(), less)) return {};
    std::vector<std::uint32_t> order(rows.size());
    for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return less(rows[a], rows[b]); });
    return order;
  }
};

// Ends an unfinished parse: the partial table is discarded, the file stays ready to parse, unless
// the table did not fit in memory: then no file stays loaded, as the same parse would fail again.
void FailParse(StepSession& s, const std::string& rememberedLabel, const std::string& message,
               bool outOfMemory) {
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
  w.panels["Status"] = kReadyToParse;
  if (outOfMemory) ShowNoFileLoaded(s);
  s.platform.MsgBox(message, kTrellith, MsgIcon::Critical);
}

// Reading phase: every record of the file joined up to its ";" (the first outside strings and
// comments) and without comments; the instance records normalised into the line table and,
// while they are at hand, split into the instance table in the order of the file. Null, or the
// message of the failure.
const char* ReadRecords(StepSession& s, TimeSlice& slice, LineTable& lines,
                        std::size_t fileLength) {
  LongOperation& op = s.op;
  LineReader reader;
  if (!reader.Open(op.StepFile)) return kNoAccess;
  std::string& store = s.table.Store().text;
  ReserveLarge(store, fileLength);
  // About one reference per 40 characters in files of many small records: room reserved and not
  // used costs no memory, growing past it copies what is there.
  ReserveLarge(s.table.Store().related, fileLength / 40);
  RecordSplitter splitter(s.table);
  // A record cut after its ";" (or without one) goes into the store, normalised, and is split.
  // firstSpace: where its first space is, when known (no space stands before it).
  auto addRecord = [&](std::string_view record, std::size_t firstSpace = npos) {
    if (lines.rows.size() == static_cast<std::size_t>(kMaxInstanceCount))
      throw std::length_error("more instances than table indexes");
    const std::size_t offset = store.size();
    CheckStoreSize(offset + record.size());
    store.append(record);
    char* const added = store.data() + offset;
    store.resize(offset + (firstSpace == npos
                               ? NormaliseSpaces(added, record.size())
                               : NormaliseSpacesFrom(added, record.size(), firstSpace)));
    const std::string_view normalised = std::string_view(store).substr(offset);
    std::size_t eq;
    lines.rows.push_back({LineTable::Key(normalised, eq), static_cast<std::uint32_t>(offset),
                          static_cast<std::uint32_t>(normalised.size())});
    splitter.Split(normalised, eq);
  };
  double& bar = s.window.progress["barParse"];
  std::string text, next;
  std::string_view line;
  bool carried = false;  // text holds the start of a record that followed another on its line
  while (carried || reader.ReadLine(line)) {
    if (!carried) {
      slice.Yield([&] { bar = ParsePercent(op.LinesRead, op.LineCount); });
      ++op.LinesRead;
      // The first ";" outside strings unless a "/" comes before it (then the line takes the
      // general road), and on the way the first space outside strings, which most records do
      // not hold.
      const std::size_t n = line.size();
      const std::size_t space = FindOutsideStrings<';', '/', ' '>(line.data(), 0, n);
      const bool spaced = space < n && line[space] == ' ';
      const std::size_t semicolon =
          spaced ? FindOutsideStrings<';', '/'>(line.data(), space, n) : space;
      if (semicolon < n && line[semicolon] == ';' && line[0] == '#' &&
          line.find("/*", semicolon + 1) == npos) {
        // The common line: one whole record without comments, straight into the store.
        addRecord(line.substr(0, semicolon + 1), spaced ? space : semicolon + 1);
        const std::size_t following = NextRecordStart(line, semicolon);
        if (following != npos) text.assign(line.substr(following)), carried = true;
        if (op.AbortRequested) return kParseAborted;
        continue;
      }
      text.assign(line);
    }
    carried = false;
    // Lines are joined until a ";" ends the record: one outside strings and comments, which may
    // run over several lines.
    TextScanner scan;
    std::size_t searched = 0;
    while (scan.FindRecordEnd(text, searched) == TextScanner::npos && !reader.AtEnd()) {
      searched = text.size();
      reader.ReadLine(next);
      text += next;
      ++op.LinesRead;
    }
    RemoveComments(text);
    // Blanks before a record (an indented line, or those a comment before it left) are not part
    // of it.
    text.erase(0, std::min(text.find_first_not_of(" \t"), text.size()));
    // An instance record, and every further one that follows it on the same line.
    auto recordEnd = [&](std::size_t from) {
      const std::size_t end = FindOutsideStrings<';'>(text.data(), from, text.size());
      return end == text.size() ? npos : end;
    };
    for (std::size_t start = 0; start < text.size() && text[start] == '#';) {
      const std::size_t end = recordEnd(start);
      const std::string_view record(text.data() + start,
                                    (end == npos ? text.size() : end + 1) - start);
      addRecord(record);
      if (end == npos) break;
      start = NextRecordStart(text, end);
      if (start != npos && recordEnd(start) == npos) {
        // Cut short: the rest of the record follows on the next lines.
        text.erase(0, start);
        carried = true;
        break;
      }
    }
    if (op.AbortRequested) return kParseAborted;
  }
  return reader.Failed() ? kNoAccess : nullptr;
}

// First run: the instance records in the order of their numbers; numbers gets their sort keys
// in that order, from index 1.
bool SortRecords(StepSession& s, TimeSlice& slice, const LineTable& lines,
                 std::vector<std::uint64_t>& numbers) {
  LongOperation& op = s.op;
  double& bar = s.window.progress["barParse"];
  const std::vector<std::uint32_t> order = lines.SortedOrder(s.table.Store());
  if (!order.empty()) s.table.Reorder(order);
  ReserveLarge(numbers, lines.rows.size() + 1);
  numbers.resize(lines.rows.size() + 1);
  for (std::size_t k = 0; k < lines.rows.size(); ++k)
    numbers[k + 1] = lines.rows[order.empty() ? k : order[k]].key;
  for (std::size_t k = lines.rows.size(); k > 0; --k) {
    slice.Yield([&] { bar = op.RecordIndex > 1 ? ParsePercent(op.RecordIndex, op.LineCount) : 0; });
    ++op.RecordIndex;
    if (op.AbortRequested) return false;
  }
  return true;
}

// The three phases; the message of a failure, or empty.
std::string ReadSplitResolve(StepSession& s) {
  LongOperation& op = s.op;
  WindowState& w = s.window;
  Platform& platform = s.platform;
  // Room for the instance records the loader counted, as many as the file, which may have
  // changed since, can still hold (a record takes two characters at least, "#;"): no room is
  // made for what the file does not back.
  const std::int64_t fileLength =
      std::max<std::int64_t>(platform.GetFileFacts(op.StepFile).length, 0);
  const std::int64_t expected = std::clamp<std::int64_t>(
      op.InstanceRecords, 0, std::min<std::int64_t>(fileLength / 2, kMaxInstanceCount));
  s.table.Reset(static_cast<std::int32_t>(expected));
  LineTable lines;
  ReserveLarge(lines.rows, static_cast<std::size_t>(expected));

  TimeSlice slice(platform);
  if (const char* failure = ReadRecords(s, slice, lines, static_cast<std::size_t>(fileLength)))
    return failure;

  w.SetProgress("barParse", 0);
  w.SetText("lblDateiname", "First Run...");
  op.OperationMode = "ParseFirstRun";
  op.OperationStart = platform.TickCount();
  std::vector<std::uint64_t> numbers;
  if (!SortRecords(s, slice, lines, numbers)) return kParseAborted;
  lines = {};

  const auto n = static_cast<std::int32_t>(op.RecordIndex - 1);
  s.table.InstanceCount = n;
  s.hooks->SizeDiagramTables(n);
  w.SetText("lblDateiname", "Second Run...");
  w.SetProgress("barParse", 0);
  op.OperationMode = "ParseSecondRun";
  op.OperationStart = platform.TickCount();
  return ResolveReferences(s, slice, numbers);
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

  s.table.Reset(0);
  s.tableComplete = false;
  op.OperationStart = platform.TickCount();
  const std::uint32_t parseStart = op.OperationStart;
  op.OperationMode = "ParseRead";
  std::string failure;
  bool outOfMemory = true;
  try {
    failure = ReadSplitResolve(s);
    outOfMemory = false;
  } catch (const std::bad_alloc&) {
    failure = kNoMemory;
  } catch (const std::length_error&) {
    failure = kTooLarge;
  }
  if (!failure.empty()) return FailParse(s, rememberedLabel, failure, outOfMemory);

  const std::int32_t n = s.table.InstanceCount;
  op.OperationMode.clear();
  s.hooks->SizeLabelArrays();
  s.tableComplete = true;
  w.pointer = Pointer::Normal;
  w.panels["Status"] = "Choose item to add to Diagram";
  w.SetText("lblDateiname", s.header.CurrentFileName + " (" + std::to_string(n) + " entities)");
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

bool LoadAndParseStepFile(StepSession& session, const std::string& path) {
  OpenStepFile(session, path);
  if (session.window.panels["Status"] != kReadyToParse) return false;
  ParseStepFile(session);
  return session.tableComplete;
}

}  // namespace quorvel
