#include "part21/stepfileloader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#include "part21/filecheck.h"
#include "part21/linefeedcache.h"
#include "part21/linereader.h"
#include "part21/textscan.h"
#include "part21/unix2dos.h"
#include "platform/timeslice.h"

namespace quorvel {

namespace {

constexpr auto npos = std::string::npos;

constexpr const char* kNotFound = "That file does not exist.";
constexpr const char* kNoAccess =
    "Error accessing the input file. Please make sure that you have read access to the file.";
constexpr const char* kNotStep = "Sorry, this file doesn't seem to be a valid STEP file.";
constexpr const char* kImportAborted = "File import aborted.";
constexpr const char* kNoMemory =
    "There is not enough memory to load this STEP File. Please close other programs and try "
    "again.";

// A refusal names the file and why, on a line of its own, so that a user with many files
// sees which one failed and what to look for in it.
std::string Why(const char* message, const std::string& fileName, const char* reason) {
  return std::string(message) + "\n" + fileName + ": " + reason;
}
constexpr const char* kEmpty = "it is empty.";
constexpr const char* kNoSignature = "it has no \"ISO-10303-21\" at its start.";
constexpr const char* kNoEndMarker =
    "it has no \"END-ISO-10303-21;\" at its end, so it may be cut short.";
constexpr const char* kUnreadable = "it cannot be read.";

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == npos ? path : path.substr(slash + 1);
}

void SetBusy(WindowState& w) {
  w.EnableButton("Cancel");
  for (const char* key :
       {"ClearDiagram", "PrintDiagram", "RemoveEntity", "OpenDiagram", "SaveDiagram", "OpenStep",
        "FileInfo", "ParseFile", "Snapshot", "Suchen", "Liste", "Label"})
    w.EnableButton(key, false);
  for (const char* menu : {"mnuFileInfo", "mnuFile", "mnuParse", "mnuSaveParsed", "mnuDrucken"})
    w.Enable(menu, false);
  w.SetProgress("barParse", 0);
  w.panels["Status"] = "Loading STEP file...";
  w.pointer = Pointer::Hourglass;
  w.caption = kTrellith;
}

void FailLoad(StepSession& s, const std::string& message) {
  ShowNoFileLoaded(s);
  if (!message.empty()) s.platform.MsgBox(message, kTrellith, MsgIcon::Critical);
}

void SetReady(StepSession& s, const std::string& fileName) {
  WindowState& w = s.window;
  w.SetText("lblDateiname", fileName + " (" + std::to_string(s.op.LineCount) + " lines)");
  w.caption = std::string(kTrellith) + " - " + fileName;
  w.pointer = Pointer::Normal;
  for (const char* key : {"ParseFile", "FileInfo", "OpenDiagram", "OpenStep"}) w.EnableButton(key);
  w.EnableButton("Cancel", false);
  w.lists["cmbEntityWahl"] = ListState{};
  s.hooks->MachMaDefaultFonts();
  w.panels["Status"] = kReadyToParse;
  w.Enable("cmbEntityWahl", false);
  w.Enable("picDiagram", false);
  w.SetProgress("barParse", 0);
  s.hooks->LetzteDateienMenü(s.op.ChosenFile);
  for (const char* menu : {"mnuFile", "mnuParse", "mnuFileInfo"}) w.Enable(menu);
}

// Collects a header record that may run over several lines, until a line holds its ";".
struct HeaderRecord {
  explicit HeaderRecord(const char* k) : keyword(k) {}
  const char* keyword;
  std::string text;
  bool seen = false;
};

// Where keyword stands in line outside strings and comments, or npos.
std::size_t KeywordOutsideStrings(std::string_view line, std::string_view keyword) {
  TextScanner scan;  // where line[k] stands, walked up to each place the keyword is found
  std::size_t k = 0;
  for (std::size_t at = line.find(keyword); at != npos; at = line.find(keyword, at + 1)) {
    for (; k < at; ++k) scan.Step(line[k]);
    if (scan.Now() == TextScanner::Where::Text) return at;
  }
  return npos;
}

// What the loader learns from the lines of the file.
struct ReadLines {
  HeaderRecord description{"FILE_DESCRIPTION"}, name{"FILE_NAME"}, schema{"FILE_SCHEMA"};
  EndMarkerCheck endMarker{"END-ISO-10303-21"};
  InstanceRecordCounter instances;
};

enum class ReadEnd { Read, NoAccess, Aborted, BareLineFeed };

// Reads op.StepFile line by line, with progress. Stops early at the first bare line feed when
// asked to watch for them.
ReadEnd ReadAllLines(StepSession& s, ReadLines& lines, bool watchLineFeeds) {
  LongOperation& op = s.op;
  WindowState& w = s.window;
  Platform& platform = s.platform;
  w.panels["Status"] = "Loading STEP File...";
  op.LineCount = 0;
  op.BytesRead = 0;
  op.OperationMode = "Datei";
  op.OperationStart = platform.TickCount();
  LineReader reader;
  if (!reader.Open(op.StepFile)) return ReadEnd::NoAccess;
  if (watchLineFeeds) reader.WatchForBareLineFeeds();
  op.FileLength = platform.GetFileFacts(op.StepFile).length;

  HeaderRecord &description = lines.description, &name = lines.name, &schema = lines.schema;
  InstanceRecordCounter& instances = lines.instances;
  TimeSlice slice(platform);
  std::string_view line;  // valid until the next line is read
  auto showProgress = [&] {
    if (op.FileLength > 0)
      w.SetProgress("barParse",
                    static_cast<double>(op.BytesRead) * 100.0 / static_cast<double>(op.FileLength));
    w.SetText("lblDateiname", std::to_string(op.LineCount) + " lines read ...");
  };
  // The end check looks at the last line that holds a ";" at all: a string left open by a stray
  // apostrophe must not hide the end marker.
  auto holdsSemicolon = [](std::string_view text) {
    return std::memchr(text.data(), ';', text.size()) != nullptr;
  };
  while (!reader.SawBareLineFeed() && reader.ReadLine(line)) {
    slice.Yield(showProgress);
    bool terminated = instances.Line(line) || holdsSemicolon(line);
    // Only the first of each header record counts: the same words may stand in the data.
    if (!line.empty() && line[0] != '#' && !(description.seen && name.seen && schema.seen)) {
      for (HeaderRecord* record : {&description, &name, &schema}) {
        const std::size_t keyword =
            record->seen ? npos : KeywordOutsideStrings(line, record->keyword);
        if (keyword == npos) continue;
        record->seen = true;
        record->text = line.substr(keyword);
        // The record ends at its first ";" outside strings and comments. One without it runs on
        // to the end of the file: Cancel stays at hand.
        TextScanner scan;
        bool ended = scan.FindRecordEnd(record->text) != TextScanner::npos;
        while (!ended && !op.AbortRequested && reader.ReadLine(line)) {
          slice.Yield(showProgress);
          terminated = instances.Line(line) || holdsSemicolon(line);
          ended = scan.FindRecordEnd(line) != TextScanner::npos;
          record->text += line;
          ++op.LineCount;
        }
      }
    }
    if (terminated) lines.endMarker.TerminatedLine(line);
    ++op.LineCount;
    op.BytesRead += static_cast<std::int64_t>(line.size()) + 2;
    if (op.AbortRequested) {
      reader.Close();
      op.LineCount = 0;
      op.AbortRequested = false;
      return ReadEnd::Aborted;
    }
  }
  showProgress();
  const bool readError = reader.Failed();
  reader.Close();
  op.OperationMode.clear();
  if (reader.SawBareLineFeed()) return ReadEnd::BareLineFeed;
  instances.Finish();
  return readError ? ReadEnd::NoAccess : ReadEnd::Read;
}

// The load of op.StepFile after the busy state: the checks, the line-feed copy, the reading pass
// and the header fields.
void LoadChosenFile(StepSession& s) {
  LongOperation& op = s.op;
  Platform& platform = s.platform;
  const std::string fileName = FileNameOf(op.StepFile);
  std::string head;
  if (!ReadFirstBytes(op.StepFile, 20, head)) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return FailLoad(s, missing ? kNotFound : Why(kNoAccess, fileName, kUnreadable));
  }
  const FileFacts facts = platform.GetFileFacts(op.StepFile);
  // A folder or another thing that opens but is no file.
  if (!facts.exists) return FailLoad(s, Why(kNoAccess, fileName, kUnreadable));
  if (head.empty()) return FailLoad(s, Why(kNotStep, fileName, kEmpty));
  if (head.find("ISO-10303-21") == npos) return FailLoad(s, Why(kNotStep, fileName, kNoSignature));

  // Bare line feeds call for a copy with carriage returns. A file that does not begin with
  // CR LF needs one at once; any other is read as it is and copied only when the reading meets
  // a bare line feed, so that no reading of the whole file goes before the loading.
  bool copyNeeded = head.find("\r\n") == npos;
  ReadLines lines;
  for (;;) {
    if (copyNeeded) {
      // Made now unless the cache holds one made from the file as it is.
      const LineFeedCopyPlace place = PlaceOfLineFeedCopy(platform, op.StepFile);
      if (LineFeedCopyIsCurrent(place)) {
        op.StepFile = place.copy;
      } else {
        std::string converted = op.StepFile;
        const bool done = Unix2Dos(s, converted);
        // The conversion has told the user already.
        if (!done || op.AbortRequested) return FailLoad(s, {});
        op.StepFile = converted;
      }
    }
    lines = ReadLines{};
    const ReadEnd end = ReadAllLines(s, lines, !copyNeeded);
    if (end == ReadEnd::NoAccess) return FailLoad(s, Why(kNoAccess, fileName, kUnreadable));
    if (end == ReadEnd::Aborted) return FailLoad(s, kImportAborted);
    if (end == ReadEnd::Read) break;
    copyNeeded = true;
  }
  if (!lines.endMarker.Passed()) return FailLoad(s, Why(kNotStep, fileName, kNoEndMarker));
  op.InstanceRecords = lines.instances.Count();

  HeaderFields header;
  ExtractHeaderFields(lines.description.text, lines.name.text, lines.schema.text, header);
  header.CurrentFileName = fileName;
  s.header = std::move(header);
  SetReady(s, fileName);
}

}  // namespace

// Every failure ends in the state with no file loaded. The load discarded the previous table
// before it began, so no control may still show it: the item list, the progress bar and the
// file label are emptied along with the caption.
void ShowNoFileLoaded(StepSession& s) {
  WindowState& w = s.window;
  s.op.OperationMode.clear();
  s.op.AbortRequested = false;
  s.op.LineCount = 0;
  s.op.InstanceRecords = 0;
  w.pointer = Pointer::Normal;
  w.caption = kTrellith;
  w.SetText("lblDateiname", "");
  w.SetProgress("barParse", 0);
  w.lists["cmbEntityWahl"] = ListState{};
  w.Enable("cmbEntityWahl", false);
  w.Enable("picDiagram", false);
  w.EnableButton("OpenDiagram");
  w.EnableButton("OpenStep");
  w.EnableButton("Cancel", false);
  w.Enable("mnuFile");
  // Nothing is there to parse (the busy state of a load has these off already; a parse that
  // ends here had them on).
  for (const char* key : {"ParseFile", "FileInfo"}) w.EnableButton(key, false);
  for (const char* menu : {"mnuParse", "mnuFileInfo"}) w.Enable(menu, false);
  w.panels["Status"] = "No STEP file loaded.";
}

void OpenStepFile(StepSession& s, std::string path) {
  LongOperation& op = s.op;
  WindowState& w = s.window;
  Platform& platform = s.platform;

  if (path.empty()) {
    FileDialogOptions dialog;
    dialog.title = "Open a STEP File";
    dialog.filter = kStepFileFilter;
    dialog.initialDir = s.DialogFolder();
    path = platform.ShowOpen(dialog);
    if (path.empty()) {
      // Cancelled: the loaded file, if any, stays the current one.
      w.EnableButton("Cancel", false);
      w.Enable("mnuFile");
      return;
    }
  }
  op.StepFile = path;
  op.ChosenFile = path;
  s.RememberFolderOf(path);

  op.LineCount = 0;
  op.InstanceRecords = 0;
  s.table.Reset(0);
  s.tableComplete = false;
  if (s.hooks->BoxCount() > 0) s.hooks->ClearDiagram();
  SetBusy(w);
  // The loader keeps little of a file, but a header record without its ";" or one endless
  // line is kept whole: on a huge file that may take more memory than there is.
  try {
    LoadChosenFile(s);
  } catch (const std::bad_alloc&) {
    FailLoad(s, kNoMemory);
  } catch (const std::length_error&) {
    FailLoad(s, kNoMemory);
  }
}

}  // namespace quorvel
