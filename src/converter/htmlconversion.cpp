// "Create HTML": streams the loaded Part 21 file line by line into one HTML document.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "converter/htmlfile.h"
#include "converter/backlinks.h"
#include "converter/htmlline.h"
#include "converter/typeindex.h"
#include "converter/pages.h"
#include "converter/parvane.h"
#include "part21/linereader.h"
#include "part21/recordtext.h"
#include "part21/timetext.h"
#include "platform/failurecause.h"
#include "platform/replacingfile.h"
#include "platform/samefile.h"
#include "platform/timeslice.h"

namespace quorvel {

namespace {

// The most of a line the progress label is given.
constexpr std::size_t kShownLength = 4096;

}  // namespace

const std::vector<std::string>& Parvane::DefaultCss() {
  static const std::vector<std::string> kLines = {
      "/*    Styles for Parvane converter output    */",
      "/* Change these only if you know what you do! :) */",
      "/* To reset to defaults, simply delete this file */",
      " ",
      "b,i,body,pre { font-family:Arial,Helvetica,sans-serif; font-size:12px; }",
      "body { background-color:#FFFFFF; }",
      "a:link { color:#4040FF; text-decoration:none; }",
      "a:visited { color:#4040FF; text-decoration:none; }",
      "a:hover { color:#4040FF; text-decoration:underline; background-color:#C0C0FF }",
      "a:active { color:#4040FF; text-decoration:none; }",
      " ",
      "*.entity { font-weight:bold; }",
      "*.string { color:#800000; }",
      "*.numeric { color: #008000; }",
      "*.defined { color: #000080; }",
      "*.misc { color: #404040; }",
  };
  return kLines;
}

std::string Parvane::HtmlNameFor(const std::string& stepFile) {
  std::string name = stepFile;
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".dos") == 0)
    name.resize(name.size() - 4);
  return name + ".htm";
}

void Parvane::WriteHtmlHeader(std::string& out, const std::string& strName) {
  auto line = [&](std::string_view text) {
    out.append(text);
    out += "\r\n";
  };
  line("<HTML>");
  line("<HEAD>");
  line("<TITLE>Parvane - " + EscapedHtml(strName) + "</TITLE>");
  line("<STYLE TYPE='Text/css'>");
  line("<!--");
  const std::string css = (std::filesystem::path(state.ProgramDir) / "default.css").string();
  LineReader reader;
  std::error_code error;
  if (!reader.Open(css) && !std::filesystem::exists(css, error) && !error) {
    // Missing style sheet: write the defaults so the user can edit them for the next run. It is
    // written as a whole (a full disk leaves no cut sheet behind), and only where there is none:
    // one that exists but cannot be read stays the user's.
    std::string bytes;
    for (const std::string& l : DefaultCss()) bytes += l + "\r\n";
    ReplaceFileWith(css, bytes);
  }
  if (reader.IsOpen() || reader.Open(css)) {
    std::string text;
    while (reader.ReadLine(text)) line(text);
  } else {
    for (const std::string& l : DefaultCss()) line(l);
  }
  line("-->");
  line("</STYLE>");
  line("</HEAD>");
  line("<BODY>");
}

void Parvane::ConversionIdle() {
  window.pointer = Pointer::Normal;
  window.panels["Status"] = parvanetext::kReady;
  window.Show("cmdCancel2", false);
  window.Enable("cmdConvert");
  window.Enable("cmdDateiOeffnen");
  window.Enable("mnuFile");
  ShowBrowseState();
}

void Parvane::cmdConvert_Click() { ConvertToHtml(); }

ConversionResult Parvane::ConvertToHtml() {
  if (state.StepFile.empty()) return ConversionResult::NoFile;
  LineReader reader;
  if (!platform.GetFileFacts(state.StepFile).exists || !reader.Open(state.StepFile)) {
    platform.MsgBox(parvanetext::kNoFile, kParvane, MsgIcon::Critical);
    return ConversionResult::NoFile;
  }
  // A document in pages needs a number of instances per page.
  std::uint64_t perPage = 0;
  if (window.controls["chkPages"].checked) {
    perPage = ParsePageSize(window.controls["txtPageSize"].caption);
    if (perPage == 0) {
      platform.MsgBox(parvanetext::kPageSizeWrong, kParvane, MsgIcon::Critical);
      return ConversionResult::Cancelled;
    }
  }
  window.panels["Status"] = "Converting STEP file...";
  std::string target = HtmlNameFor(state.ChosenFile);
  if (!state.HtmlTarget.empty()) {
    target = state.HtmlTarget;
  } else if (state.AskForHtmlLocation) {
    FileDialogOptions options;
    options.title = "Save HTML";
    options.filter = "*.htm (HTML)|*.HTM|*.* (All Files)|*.*";
    options.initialDir = platform.CurrentDirectory();
    options.fileName = target;
    options.overwritePrompt = true;
    target = platform.ShowSave(options);
    if (target.empty()) {
      window.panels["Status"] = parvanetext::kReady;
      return ConversionResult::Cancelled;
    }
  }

  for (const char* name : {"mnuFile", "cmdConvert", "cmdDateiOeffnen", "cmdOeffnen"})
    window.Enable(name, false);
  window.Show("cmdCancel2");
  window.pointer = Pointer::Hourglass;
  state.ConvertedLines = 0;
  state.AtRecordStart = true;

  ControlState& lblZeile = window.controls["lblZeile"];
  // The window is back at rest before the message says why.
  auto fail = [&](const std::string& message, ConversionResult result) {
    ConversionIdle();
    window.SetProgress("barProgress", 0);
    state.ConvertedLines = 0;
    lblZeile.caption.clear();
    platform.MsgBox(message, kParvane, MsgIcon::Critical);
    return result;
  };

  // Writing over the chosen file or the copy read in its place (or a link to either) would
  // destroy the user's file, or the input before it is converted.
  // The output message names the file and what went wrong with it on a line of its own.
  const auto outputError = [](const std::string& pathAndCause) {
    return std::string(parvanetext::kOutputError) + "\n\n" + pathAndCause;
  };
  if (SameFile(target, state.ChosenFile) || SameFile(target, state.StepFile))
    return fail(outputError(PathAndCause(target, "This is the file being converted.")),
                ConversionResult::OutputError);
  HtmlFile out;
  if (!out.Create(target)) return fail(outputError(out.Error()), ConversionResult::OutputError);
  // In pages, out is the index page and each page has a file of its own; all of them take their
  // places together at the end (InstallTogether), or none does.
  std::unique_ptr<PageMap> pages;
  if (perPage > 0) {
    pages = std::make_unique<PageMap>(target, perPage);
    pages->Reserve(static_cast<std::uint64_t>(std::max<std::int64_t>(state.LineCount, 0)));
  }
  std::vector<std::unique_ptr<HtmlFile>> pageFiles;
  HtmlFile* current = &out;
  auto failWritten = [&](const std::string& message, ConversionResult result) {
    out.Discard();  // a partial document must not pass for a finished one
    for (const auto& page : pageFiles) page->Discard();
    return fail(message, result);
  };

  WriteHtmlHeader(out.Buffer(), state.CurrentFileName);
  state.OperationStart = platform.TickCount();

  const ControlState& chkLineFeed = window.controls["chkLineFeed"];
  const ControlState& chkComments = window.controls["chkComments"];
  const ControlState& chkSpaces = window.controls["chkSpaces"];
  const ControlState& chkStyles = window.controls["chkStyles"];
  const ControlState& chkTypeIndex = window.controls["chkTypeIndex"];
  const ControlState& chkBackLinks = window.controls["chkBackLinks"];
  double& barProgress = window.progress["barProgress"];

  TimeSlice pacer(platform);
  // The type index, the back-references and the pages need the whole file before the first line
  // is written: one pass ahead over the anchored records.
  bool typeIndexPending = chkTypeIndex.checked;
  const bool backLinksWanted = chkBackLinks.checked;
  TypeIndex typeIndex;
  BackLinks backLinks;
  if (typeIndexPending || backLinksWanted || pages) {
    AnchoredRecords records;
    records.onRecord = [&](std::string_view instance, std::string_view body) {
      if (typeIndexPending) typeIndex.AddRecord(instance, body);
      if (backLinksWanted) backLinks.AddRecord(instance, body);
    };
    // The pages are cut where the conversion below finds the records.
    RecordStarts startsAhead;
    std::string instance;
    LineReader ahead;
    if (!ahead.Open(state.StepFile))
      return failWritten(parvanetext::kInputError, ConversionResult::InputError);
    std::string_view text;
    while (ahead.ReadLine(text)) {
      if (typeIndexPending || backLinksWanted) records.AddLine(text);
      if (pages && startsAhead.Line(text, instance)) pages->AddRecord(instance);
      if (pacer.Due()) platform.DoEvents();
      if (state.AbortRequested) {
        state.AbortRequested = false;
        return failWritten(parvanetext::kHtmlAborted, ConversionResult::Aborted);
      }
    }
    if (ahead.Failed()) return failWritten(parvanetext::kInputError, ConversionResult::InputError);
    records.Finish();
    backLinks.Finish();
  }
  if (pages) {
    pages->Finish();
    for (std::uint64_t k = 1; k <= pages->PageCount(); ++k) {
      const std::string page = pages->PathOf(k);
      if (SameFile(page, state.ChosenFile) || SameFile(page, state.StepFile))
        return failWritten(outputError(PathAndCause(page, "This is the file being converted.")),
                           ConversionResult::OutputError);
    }
    backLinks.pages = pages.get();
  }
  HtmlLineConverter converter;
  converter.pages = pages.get();
  converter.abortRequested = &state.AbortRequested;
  converter.flush = [&current] { current->FlushIfFull(); };  // a long line goes out piece by piece
  converter.yield = [&] {
    if (pacer.Due()) platform.DoEvents();
  };
  MarkedText line;
  // Each line is read as a view into the reader's buffer and copied once, into line.
  std::string_view raw, next;
  const auto percent = [&] {
    if (state.LineCount <= 0) return 0.0;
    const double p = static_cast<double>(RoundHalfEven(
        static_cast<double>(state.ConvertedLines) * 100.0 / static_cast<double>(state.LineCount)));
    return p < 0 ? 0.0 : (p > 100 ? 100.0 : p);
  };

  // Where the file's text stands at the start of the next line: a string or a comment may run
  // over several lines.
  TextScanner carried;
  // The record whose "used by" line follows its last line, as the pass ahead found it.
  bool inRecord = false;
  std::string recordInstance;

  // A page ends with the "more" lists of its instances and the footer; the index page before
  // that with the list of the pages.
  RecordStarts starts;
  std::string startName;
  std::uint64_t recordsWritten = 0;
  auto appendFooter = [](HtmlFile& file) {
    file.Line("<HR NOSHADE WIDTH=100% SIZE=1 COLOR=#000000>");
    file.Line("<FONT SIZE=-2>-= HTML output created by Parvane =-</FONT>");
    file.Line("</BODY>");
    file.Line("</HTML>");
  };
  auto finishPage = [&] {
    if (pages->current == 0) pages->AppendPageList(current->Buffer());
    if (backLinksWanted) backLinks.AppendMoreLists(current->Buffer());
    appendFooter(*current);
    return current->Finish();
  };
  auto nextPage = [&] {
    if (!finishPage()) return false;
    const std::uint64_t k = ++pages->current;
    pageFiles.push_back(std::make_unique<HtmlFile>());
    current = pageFiles.back().get();
    if (!current->Create(pages->PathOf(k))) return false;
    WriteHtmlHeader(current->Buffer(), state.CurrentFileName + " (page " + std::to_string(k) +
                                           " of " + std::to_string(pages->PageCount()) + ")");
    pages->AppendNavigation(k, current->Buffer());
    return true;
  };
  for (;;) {
    if (!reader.ReadLine(raw)) break;
    if (typeIndexPending && carried.Plain() && TrimBlanks(raw) == "DATA;") {
      // The index stands between the file's header and its data.
      typeIndex.AppendHtml(current->Buffer(), pages.get());
      typeIndexPending = false;
    }
    // Whether the line (merged: any of its lines) begins a record, which may begin a page.
    bool startsRecord = pages && starts.Line(raw, startName);
    line.Clear();
    line.AppendText(raw);
    const TextScanner atStart = carried;
    if (backLinksWanted && !inRecord && atStart.Plain()) {
      const std::size_t start = raw.find_first_not_of(" \t");
      if (start != std::string_view::npos && StartsRecord(raw.substr(start))) {
        inRecord = true;
        recordInstance.assign(TrimBlanks(raw.substr(start, raw.find('=', start) - start)));
      }
    }
    bool terminated = HtmlLineConverter::EndsRecord(carried, raw);

    bool removeComments = false;
    if (chkLineFeed.checked) {
      // Joined up to a ";" outside strings.
      while (!terminated && reader.ReadLine(next)) {
        HtmlLineConverter::AppendContinuation(line, next, carried);
        if (pages && starts.Line(next, startName)) startsRecord = true;
        terminated = HtmlLineConverter::EndsRecord(carried, next);
        ++state.ConvertedLines;
      }
      removeComments = chkComments.checked && chkComments.enabled;
    }
    HtmlLineConverter::MarkStrings(line, atStart, removeComments);
    if (reader.Failed()) return failWritten(parvanetext::kInputError, ConversionResult::InputError);
    if (startsRecord && recordsWritten++ % perPage == 0 && !nextPage())
      return failWritten(outputError(current->Error()), ConversionResult::OutputError);

    ++state.ConvertedLines;
    barProgress = percent();
    if (pacer.Due()) {
      // The label shows the start of a line: a record of megabytes is not copied for it.
      lblZeile.caption.assign(line.chars, 0, std::min<std::size_t>(line.Size(), kShownLength));
      platform.DoEvents();
    }

    LineOptions options;
    options.keepSpaces = chkSpaces.checked;
    options.styles = chkStyles.checked;
    std::string& html = current->Buffer();
    converter.ConvertLine(line, options, state.AtRecordStart, html);
    html += "\r\n";
    if (inRecord && terminated) {
      backLinks.AppendUsedBy(recordInstance, html);
      inRecord = false;
    }
    current->FlushIfFull();
    if (!current->ok())
      return failWritten(outputError(current->Error()), ConversionResult::OutputError);

    if (state.AbortRequested) {
      state.AbortRequested = false;
      return failWritten(parvanetext::kHtmlAborted, ConversionResult::Aborted);
    }
  }
  if (reader.Failed()) return failWritten(parvanetext::kInputError, ConversionResult::InputError);
  reader.Close();
  // A file without a data section.
  if (typeIndexPending) typeIndex.AppendHtml(current->Buffer(), pages.get());
  if (!pages) {
    if (backLinksWanted) backLinks.AppendMoreLists(out.Buffer());
    appendFooter(out);
    if (!out.Commit()) return failWritten(outputError(out.Error()), ConversionResult::OutputError);
  } else {
    if (!finishPage())
      return failWritten(outputError(current->Error()), ConversionResult::OutputError);
    // The pages first and the index last: all of them or none, an earlier set given back whole
    // when one fails. Pages of an earlier, longer set that the new one no longer links to go
    // after it is in place.
    std::vector<ReplacingFile*> files;
    for (const auto& page : pageFiles) files.push_back(&page->File());
    files.push_back(&out.File());
    const std::string installError = InstallTogether(files);
    if (!installError.empty())
      return failWritten(outputError(installError), ConversionResult::OutputError);
    for (const std::string& stale : pages->StalePages()) {
      std::error_code ignored;
      std::filesystem::remove(stale, ignored);
    }
  }

  platform.Beep();
  window.pointer = Pointer::Normal;
  state.ConvertedLines = 0;
  const std::int64_t s = ElapsedSeconds(state.OperationStart, platform.TickCount());
  // The window shows the finished state (all lines done, ready, the document to browse) before
  // the message reports the time.
  state.LastHtmlFile = target;
  state.LastHtmlSource = state.ChosenFile;
  window.SetProgress("barProgress", 100);
  ConversionIdle();
  platform.MsgBox(s < 1 ? "Jeez, that was fast ... it took me less than a second to create the "
                          "HTML file!"
                        : "HTML conversion successfully done in " + std::to_string(s) + " Seconds.",
                  kParvane, MsgIcon::Information);
  return ConversionResult::Done;
}

}  // namespace quorvel
