// Choosing, checking, line-feed converting and counting the Part 21 file to convert.
#include <cstdio>
#include <filesystem>
#include <string>

#include "converter/parvane.h"
#include "part21/linereader.h"
#include "platform/timeslice.h"

namespace quorvel {

namespace {

constexpr const char* kOpenFilter =
    "*.stp (STEP File)|*.STP|*.step (STEP File)|*.STEP|*.p21 (STEP File)|*.P21|*.dos "
    "(DOS-formatted File)|*.DOS|*.* (All Files)|*.*";

std::string NameWithoutDirectory(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Removes a file this program wrote; never anything but a regular file.
void RemoveWritten(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

double Percent(std::int64_t done, std::int64_t total) {
  return total > 0 ? static_cast<double>(done) * 100.0 / static_cast<double>(total) : 0.0;
}

}  // namespace

void Parvane::LoadFailed() {
  window.pointer = Pointer::Normal;
  window.caption = kParvane;
  window.Enable("cmdConvert", false);
  window.SetText("lblDateiname", "(None)");
  window.Show("cmdCancel1", false);
  window.Enable("cmdDateiOeffnen");
  window.Enable("mnuFile");
  window.SetProgress("barFileBar", 0);
  // No counter may keep a remaining-time timer writing over the status.
  state.LineCount = state.BytesRead = state.UnitsDone = 0;
  state.StepFile.clear();
  window.panels["Status"] = parvanetext::kNoStepLoaded;
}

bool Parvane::OpenFileForConversion(const std::string& given) {
  std::string path = given;
  if (path.empty()) {
    FileDialogOptions options;
    options.title = "Open a STEP File for Conversion";
    options.filter = kOpenFilter;
    options.initialDir = platform.CurrentDirectory();
    path = platform.ShowOpen(options);
    if (path.empty()) return false;  // the previous file stays loaded
  }
  state.StepFile = path;

  state.LineCount = 0;
  window.SetProgress("barFileBar", 0);
  for (const char* name :
       {"mnuCreateHtml", "mnuBrowseHtml", "cmdDateiOeffnen", "cmdConvert", "mnuFile"})
    window.Enable(name, false);
  window.Show("cmdCancel1");
  window.panels["Status"] = "Loading STEP file...";
  window.pointer = Pointer::Hourglass;
  platform.DoEvents();

  auto fail = [&](const char* message) {
    platform.MsgBox(message, kParvane, MsgIcon::Critical);
    LoadFailed();
    return false;
  };

  if (!platform.GetFileFacts(state.StepFile).exists) return fail(parvanetext::kNoFile);
  std::string first;
  if (!ReadFirstBytes(state.StepFile, 20, first)) return fail(parvanetext::kInputError);
  state.CurrentFileName = NameWithoutDirectory(state.StepFile);
  if (first.find("ISO-10303-21") == std::string::npos) return fail(parvanetext::kNotStep);

  if (first.find("\r\n") == std::string::npos) {
    const std::string copy = state.StepFile + ".dos";
    const FileFacts copyFacts = platform.GetFileFacts(copy);
    const FileFacts sourceFacts = platform.GetFileFacts(state.StepFile);
    if (copyFacts.exists && copyFacts.modifiedMs > sourceFacts.modifiedMs) {
      state.StepFile = copy;
    } else {
      const MsgResult answer = platform.MsgBox(
          "Parvane has detected that the file you selected contains Unix-type line feeds. It "
          "will now be converted and saved in DOS format (" +
              state.CurrentFileName +
              ".dos). Do you wish to merge split lines during the "
              "conversion?",
          kParvane, MsgIcon::Question, MsgButtons::YesNo);
      state.MergeAnswer = answer == MsgResult::Yes ? 6 : 7;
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
  state.FileLength = platform.GetFileFacts(state.StepFile).length;
  TimeSlice pacer(platform);
  std::string line, lastTerminated;
  ControlState& label = window.controls["lblDateiname"];
  for (;;) {
    if (pacer.Due()) {
      label.caption = std::to_string(state.LineCount) + " lines read ...";
      window.SetProgress("barFileBar", Percent(state.BytesRead, state.FileLength));
      platform.DoEvents();
    }
    if (!reader.ReadLine(line)) break;
    if (line.find(';') != std::string::npos) lastTerminated = line;
    ++state.LineCount;
    state.BytesRead += static_cast<std::int64_t>(line.size()) + 2;
    if (state.AbortRequested) {
      reader.Close();
      state.AbortRequested = false;
      return fail(parvanetext::kImportAborted);
    }
  }
  const bool readFailed = reader.Failed();
  reader.Close();
  if (readFailed) return fail(parvanetext::kInputError);
  window.SetProgress("barFileBar", Percent(state.BytesRead, state.FileLength));
  if (lastTerminated.find("ISO-10303-21") == std::string::npos) return fail(parvanetext::kNotStep);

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
  platform.Beep();
  window.SetProgress("barProgress", 0);
  window.Show("cmdCancel1", false);
  return true;
}

bool Parvane::Unix2Dos(std::string& path, int answer) {
  const bool merge = answer != 7;
  state.UnitsDone = 0;
  const std::string copy = path + ".dos";
  window.panels["Status"] = merge ? "Writing DOS file... (Merging lines)" : "Writing DOS file...";
  window.SetProgress("barFileBar", 0);

  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    platform.MsgBox(parvanetext::kInputError, kParvane, MsgIcon::Critical);
    return false;
  }
  std::FILE* out = std::fopen(copy.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    platform.MsgBox(parvanetext::kOutputError, kParvane, MsgIcon::Critical);
    return false;
  }
  bool writeOk = true;
  auto writeLine = [&](const std::string& text, std::size_t pos, std::size_t len) {
    if (len && std::fwrite(text.data() + pos, 1, len, out) != len) writeOk = false;
    if (std::fwrite("\r\n", 1, 2, out) != 2) writeOk = false;
  };
  auto stop = [&](const char* message) {
    std::fclose(in);
    std::fclose(out);
    RemoveWritten(copy);
    state.UnitsDone = 0;
    platform.MsgBox(message, kParvane, MsgIcon::Critical);
    return false;
  };

  state.FileLength = platform.GetFileFacts(path).length;
  state.OperationStart = platform.TickCount();
  const std::int64_t blocks = state.FileLength / 1024;
  const std::int64_t rest = state.FileLength % 1024;
  state.UnitsDone = 1;
  TimeSlice pacer(platform);
  std::string buffer, pending;
  char block[1024];
  ControlState& label = window.controls["lblDateiname"];
  for (;;) {
    if (state.UnitsDone > blocks + 1) {
      // Text pending from a record that never reached its ";" is kept, joined with whatever
      // followed the last line feed.
      pending += buffer;
      writeLine(pending, 0, pending.size());
      std::fclose(in);
      const bool closed = std::fclose(out) == 0;
      state.UnitsDone = 0;
      if (!writeOk || !closed) {
        RemoveWritten(copy);
        platform.MsgBox(parvanetext::kOutputError, kParvane, MsgIcon::Critical);
        return false;
      }
      path = copy;
      return true;
    }
    const std::size_t want = state.UnitsDone <= blocks ? 1024 : static_cast<std::size_t>(rest);
    const std::size_t got = std::fread(block, 1, want, in);
    if (got < want && std::ferror(in)) return stop(parvanetext::kInputError);
    buffer.append(block, got);
    if (state.UnitsDone <= blocks)
      window.SetProgress("barFileBar", Percent(state.UnitsDone * 1024, state.FileLength));

    bool wrote = false;
    std::size_t start = 0;
    for (std::size_t lf; (lf = buffer.find('\n', start)) != std::string::npos; start = lf + 1) {
      const std::size_t len = lf - start;
      if (!merge) {
        writeLine(buffer, start, len);
        wrote = true;
      } else if (len == 0) {
        // An empty line inside a record does not end it; between records it is kept.
        if (pending.empty()) writeLine(buffer, start, 0);
      } else if (buffer[lf - 1] == ';') {
        pending.append(buffer, start, len);
        writeLine(pending, 0, pending.size());
        pending.clear();
        wrote = true;
      } else {
        pending.append(buffer, start, len);
      }
    }
    buffer.erase(0, start);
    if (wrote) label.caption = std::to_string(state.UnitsDone) + " kB converted ...";

    if (pacer.Due()) platform.DoEvents();
    if (state.AbortRequested) return stop(parvanetext::kLineFeedAborted);
    if (!writeOk) return stop(parvanetext::kOutputError);
    ++state.UnitsDone;
  }
}

}  // namespace quorvel
