// Choosing, checking, line-feed converting and counting the Part 21 file to convert.
#include <cstdio>
#include <filesystem>
#include <string>

#include "converter/pages.h"
#include "converter/parvane.h"
#include "part21/filecheck.h"
#include "part21/linefeedcache.h"
#include "part21/linereader.h"
#include "part21/stepfileloader.h"
#include "platform/timeslice.h"

namespace quorvel {

namespace {

// Cuts at the last separator of either kind, so "a/b\c.stp" gives "c.stp"; a path without one
// comes back whole.
std::string NameWithoutDirectory(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// 50 of 200 gives 25. An empty file or unknown length gives 0 instead of a division by zero. The
// result is not limited to 100.
double Percent(std::int64_t done, std::int64_t total) {
  return total > 0 ? static_cast<double>(done) * 100.0 / static_cast<double>(total) : 0.0;
}

}  // namespace

// Every failure ends with no file loaded, and nothing of an earlier file or conversion stays on
// show: no line being converted, no progress, nothing to browse.
void Parvane::LoadFailed() {
  // Takes back what OpenFileForConversion set up for loading: the hourglass, the cancel button and
  // the locked open commands. AbortRequested is not touched here; the callers clear it.
  window.pointer = Pointer::Normal;
  window.caption = kParvane;
  window.Enable("cmdConvert", false);
  window.Enable("mnuCreateHtml", false);
  window.SetText("lblDateiname", "(None)");
  window.SetText("lblZeile", "");
  window.Show("cmdCancel1", false);
  window.Enable("cmdDateiOeffnen");
  window.Enable("mnuFile");
  window.SetProgress("barFileBar", 0);
  window.SetProgress("barProgress", 0);
  // No counter may keep a remaining-time timer writing over the status.
  state.LineCount = state.BytesRead = state.UnitsDone = 0;
  state.StepFile.clear();
  state.ChosenFile.clear();
  ShowBrowseState();
  window.panels["Status"] = parvanetext::kNoStepLoaded;
}

// Loads in stages: choose the path, check the start of the file, switch to a CR LF copy if needed,
// then read every line once to count them and check the end. StepFile is the file that is read and
// may become the copy, while ChosenFile stays what the user picked. Returns true only when the
// file is ready to convert; once a path is known, each failure goes through LoadFailed.
bool Parvane::OpenFileForConversion(const std::string& given) {
  std::string path = given;
  // An empty name brings up the dialog. Cancelling it returns before any state is changed.
  if (path.empty()) {
    FileDialogOptions options;
    options.title = "Open a STEP File for Conversion";
    options.filter = kStepFileFilter;
    options.initialDir = platform.CurrentDirectory();
    path = platform.ShowOpen(options);
    if (path.empty()) return false;  // the previous file stays loaded
  }
  state.StepFile = path;
  state.ChosenFile = path;

  state.LineCount = 0;
  window.SetProgress("barFileBar", 0);
  window.SetProgress("barProgress", 0);
  window.SetText("lblZeile", "");
  // DoEvents lets the user act during loading, so the commands that could start another load or
  // conversion are locked until the end. Both ways out, LoadFailed and the success path, have to
  // unlock the open commands again.
  for (const char* name :
       {"mnuCreateHtml", "mnuBrowseHtml", "cmdOeffnen", "cmdDateiOeffnen", "cmdConvert", "mnuFile"})
    window.Enable(name, false);
  window.Show("cmdCancel1");
  window.panels["Status"] = "Loading STEP file...";
  window.pointer = Pointer::Hourglass;
  platform.DoEvents();

  // The window shows the state without a file before the message says why.
  auto fail = [&](const char* message) {
    LoadFailed();
    platform.MsgBox(message, kParvane, MsgIcon::Critical);
    return false;
  };

  // Asked before reading, so that a missing file gets its own message and not the one for a read
  // error.
  if (!platform.GetFileFacts(state.StepFile).exists) return fail(parvanetext::kNoFile);
  std::string first;
  if (!ReadFirstBytes(state.StepFile, 20, first)) return fail(parvanetext::kInputError);
  // Taken before StepFile can change to the copy, so the window keeps showing the name of the
  // chosen file.
  state.CurrentFileName = NameWithoutDirectory(state.StepFile);
  // The marker has 12 characters and 20 bytes were read, so at most 8 bytes may stand before it.
  if (first.find("ISO-10303-21") == std::string::npos) return fail(parvanetext::kNotStep);

  if (NeedsLineFeedCopy(state.StepFile, first)) {
    const LineFeedCopyPlace place = PlaceOfLineFeedCopy(platform, state.StepFile);
    // A current copy is used at once, without the merge question.
    if (LineFeedCopyIsCurrent(place)) {
      state.StepFile = place.copy;
    } else {
      const MsgResult answer = platform.MsgBox(
          "Parvane has detected that the file you selected contains Unix-type line feeds. It "
          "will now be converted and saved in DOS format (" +
              place.copy +
              "). Do you wish to merge split lines during the "
              "conversion?",
          kParvane, MsgIcon::Question, MsgButtons::YesNo);
      // Unix2Dos compares this with 7 only: 7 keeps the lines split, any other value joins them.
      state.MergeAnswer = answer == MsgResult::Yes ? 6 : 7;
      // StepFile is passed by reference and names the copy after success. On failure Unix2Dos has
      // already shown its message, so LoadFailed is called directly; going through fail would show
      // a second one.
      if (!Unix2Dos(state.StepFile, state.MergeAnswer)) {
        state.AbortRequested = false;
        LoadFailed();
        return false;
      }
    }
  }

  // Loading pass: count the lines and find the last one that ends a statement.
  state.LineCount = 0;
  state.BytesRead = 0;
  state.OperationStart = platform.TickCount();
  LineReader reader;
  if (!reader.Open(state.StepFile)) return fail(parvanetext::kInputError);
  // Measured again after the possible switch to the copy, whose added carriage returns make it
  // longer than the source; otherwise the percentage would be wrong.
  state.FileLength = platform.GetFileFacts(state.StepFile).length;
  TimeSlice pacer(platform);
  std::string line;
  EndMarkerCheck endMarker("ISO-10303-21");
  ControlState& label = window.controls["lblDateiname"];
  for (;;) {
    if (pacer.Due()) {
      label.caption = std::to_string(state.LineCount) + " lines read ...";
      window.SetProgress("barFileBar", Percent(state.BytesRead, state.FileLength));
      platform.DoEvents();
    }
    if (!reader.ReadLine(line)) break;
    // Lines without a semicolon end no statement and are passed over, so blank lines at the end of
    // the file do not hide the end marker.
    if (line.find(';') != std::string::npos) endMarker.TerminatedLine(line);
    ++state.LineCount;
    // The 2 stands for the CR LF not contained in line: a line of 70 characters counts as 72
    // bytes.
    state.BytesRead += static_cast<std::int64_t>(line.size()) + 2;
    // The flag can be set while DoEvents runs. It is cleared before returning, or the next load
    // would stop at its first line.
    if (state.AbortRequested) {
      reader.Close();
      state.AbortRequested = false;
      return fail(parvanetext::kImportAborted);
    }
  }
  // ReadLine returns false both at the end and on an error, and this tells them apart. It is
  // checked before the end marker, so that a broken read is not reported as a file of the wrong
  // kind.
  const bool readFailed = reader.Failed();
  reader.Close();
  if (readFailed) return fail(parvanetext::kInputError);
  // The last lines may have fallen within a time slice that drew nothing, so the bar is brought up
  // to date once more.
  window.SetProgress("barFileBar", Percent(state.BytesRead, state.FileLength));
  if (!endMarker.Passed()) return fail(parvanetext::kNotStep);

  label.caption = state.CurrentFileName + " (" + std::to_string(state.LineCount) + " lines)";
  window.caption = std::string(kParvane) + " - " + state.CurrentFileName;
  window.pointer = Pointer::Normal;
  state.BytesRead = 0;
  window.Enable("cmdConvert");
  window.Enable("cmdDateiOeffnen");
  window.SetText("cmdConvert", "Create &HTML");
  window.Enable("mnuFile");
  window.Enable("mnuCreateHtml");
  window.panels["Status"] = parvanetext::kReady;
  // A document of hundreds of megabytes opens slowly in a browser, or not at all: pages are
  // proposed by checking the option, which the user may clear again.
  window.SetText("lblPages", "");
  // Only ever checks the box: a smaller file leaves it as it was. RunBatch switches the proposal
  // off through ProposePages.
  if (state.ProposePages && state.FileLength > kPagesProposedAbove) {
    window.controls["chkPages"].checked = true;
    window.Enable("txtPageSize");
    window.SetText("lblPages", parvanetext::kPagesProposed);
  }
  platform.Beep();
  window.SetProgress("barProgress", 0);
  window.Show("cmdCancel1", false);
  ShowBrowseState();
  return true;
}

// Writes the CR LF copy and, on success only, changes path to it. Each failure shows one message
// here and leaves path as it was; resetting the window and AbortRequested is left to the caller.
bool Parvane::Unix2Dos(std::string& path, int answer) {
  state.UnitsDone = 0;
  CrLfCopy job;
  job.source = path;
  job.joinRecords = answer != 7;
  window.panels["Status"] =
      job.joinRecords ? "Writing DOS file... (Merging lines)" : "Writing DOS file...";
  window.SetProgress("barFileBar", 0);

  state.FileLength = platform.GetFileFacts(path).length;
  state.OperationStart = platform.TickCount();
  TimeSlice pacer(platform);
  job.afterBlock = [&](std::int64_t units) {
    // Units are blocks of 1024 bytes, and a last, partly filled one would push the bar past its
    // end. With 2500 bytes, 2 units show 81.9 percent, while 3 units, or 3072 bytes, leave the bar
    // alone.
    if (units * 1024 <= state.FileLength)
      window.SetProgress("barFileBar", Percent(units * 1024, state.FileLength));
    // Runs before the flag is returned, so a cancel made during these events already counts for
    // this block.
    if (pacer.Due()) platform.DoEvents();
    return state.AbortRequested;
  };
  job.linesWritten = [&](std::int64_t units) {
    window.controls["lblDateiname"].caption = std::to_string(units) + " kB converted ...";
  };
  const CrLfCopyResult result = RunCachedCrLfCopy(platform, job, state.FileLength, state.UnitsDone);
  if (result != CrLfCopyResult::Done) {
    // No copy is left: its progress goes from the window before the message says why.
    window.SetProgress("barFileBar", 0);
    window.SetText("lblDateiname", "(None)");
  }
  switch (result) {
    case CrLfCopyResult::Done:
      path = job.copy;
      return true;
    case CrLfCopyResult::Aborted:
      platform.MsgBox(parvanetext::kLineFeedAborted, kParvane, MsgIcon::Critical);
      break;
    case CrLfCopyResult::InputError:
      platform.MsgBox(parvanetext::kInputError, kParvane, MsgIcon::Critical);
      break;
    case CrLfCopyResult::OutputError:
      // The message names the cache folder, since that is where writing failed, not beside the
      // chosen file.
      platform.MsgBox(LineFeedCopyNotWritten(platform.CacheDirectory()), kParvane,
                      MsgIcon::Critical);
      break;
  }
  return false;
}

}  // namespace quorvel
