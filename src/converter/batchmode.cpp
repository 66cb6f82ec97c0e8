/*
 * Runs the converter from a command line by filling in the window's controls and calling the same
 * methods as the window does. ParseBatchArguments turns the arguments into BatchOptions, and
 * RunBatch copies these into the controls and the state of a Parvane, loads the input and converts
 * it. Meanwhile BatchPlatform stands in for the user: it answers questions from mergeAnswer and
 * draws progress whenever the running operation calls DoEvents. The options have to be in place
 * before the file is opened, because loading may already ask the merge question.
 */
#include "converter/batchmode.h"

#include <algorithm>

#include "converter/pages.h"
#include "converter/parvane.h"
#include "platform/interruptcleanup.h"
#include "platform/startoptions.h"
#include "shell/registry.h"

namespace quorvel {

// A lone FILE is left to the window. "FILE --styles" counts as a command line, where
// ParseBatchArguments then refuses FILE as unexpected.
bool IsBatchCommandLine(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), IsOption);
}

// The option names, defaults and exit codes here repeat what ParseBatchArguments and RunBatch do,
// so a change there needs one here as well.
std::string BatchUsage() {
  return "Usage: parvane --html INPUT [-o OUTPUT] [--merge-lines] [--remove-comments]\n"
         "                [--strip-spaces] [--styles]\n"
         "                [--type-index] [--back-links] [--pages N]\n"
         "       parvane [FILE]          (opens the window, loading FILE if given)\n"
         "\n"
         "Converts the Part 21 file INPUT into one HTML document in which every instance has\n"
         "an anchor and every #n reference links to it. No display is needed.\n"
         "\n"
         "  -o OUTPUT           where to write the HTML (default: INPUT + \".htm\", a trailing\n"
         "                      \".dos\" dropped)\n"
         "  --merge-lines       join instances split over several lines; for a file with bare\n"
         "                      line feeds this also joins them in its CR LF copy\n"
         "  --remove-comments   remove /* comments */ (only together with --merge-lines)\n"
         "  --strip-spaces      remove every space (spaces are kept by default)\n"
         "  --styles            colour names and values through the classes of default.css\n"
         "  --type-index        a table of the entity types with their counts and links to\n"
         "                      their instances, before the data section\n"
         "  --back-links        after each instance, links to the instances that refer to it\n"
         "  --pages N           write OUTPUT as an index page (header, type index, a link to\n"
         "                      each page with its first and last instance) and the\n"
         "                      instances in pages of N each beside it: out.htm gets\n"
         "                      out-1.htm, out-2.htm, ...; pages of an earlier, longer set\n"
         "                      beyond the new ones are removed\n"
         "  --version           show the version\n"
         "  --help              show this text\n"
         "\n"
         "default.css is read from the folder of the setting \"ParvaneDir\" (the per-user data\n"
         "folder when unset) and created there with the defaults when missing. A file with bare\n"
         "line feeds is read through a copy with CR LF line ends in the per-user cache folder.\n"
         "Failures and questions go to standard error; a conversion that succeeds prints\n"
         "nothing. Exit status: 0 when the HTML file was written, 1 when the conversion failed\n"
         "(nothing is left behind), 2 for wrong usage.\n";
}

// Works from left to right and stops at the first error, leaving the options read so far in o. A
// repeated option with a value keeps the last one.
std::string ParseBatchArguments(const std::vector<std::string>& args, BatchOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i past it, so that the loop does not read it
    // again as an option. It fails only when no argument is left; a value beginning with a dash is
    // taken as it stands.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--html") {
      if (!value(o.input)) return "--html needs the Part 21 file to convert.";
    } else if (a == "-o") {
      if (!value(o.output)) return "-o needs the name of the HTML file.";
    } else if (a == "--merge-lines") {
      o.merge = true;
    } else if (a == "--remove-comments") {
      o.removeComments = true;
    } else if (a == "--strip-spaces") {
      o.keepSpaces = false;
    } else if (a == "--styles") {
      o.styles = true;
    } else if (a == "--type-index") {
      o.typeIndex = true;
    } else if (a == "--back-links") {
      o.backLinks = true;
    } else if (a == "--pages") {
      std::string n;
      if (!value(n)) return "--pages needs the number of instances per page.";
      o.pages = ParsePageSize(n);
      // 0 is how BatchOptions says "one document", so it cannot pass as a page size: the option
      // would silently have no effect.
      if (o.pages == 0)
        return "--pages needs a whole number of instances per page, at least 1: " + n;
    } else if (IsOption(a)) {
      return "Unknown argument: " + a;
    } else {
      return "Unexpected argument: " + a + " (to convert it without a window: --html " + a + ")";
    }
  }
  // Help and version need no input, so they return before the checks below. A wrong argument
  // anywhere on the line has already been reported by then.
  if (o.help || o.version) return {};
  if (o.input.empty()) return "--html needs the Part 21 file to convert.";
  // Checked after the loop, so the two options may come in either order.
  if (o.removeComments && !o.merge) return "--remove-comments works only with --merge-lines.";
  return {};
}

MsgResult BatchPlatform::MsgBox(const std::string& text, const std::string&, MsgIcon icon,
                                MsgButtons buttons) {
  // A script learns of success from the exit status; only failures and questions are told.
  if (icon == MsgIcon::Information) return MsgResult::Ok;
  // The progress text has no line end, so without this the message would be appended to it.
  ClearProgress();
  err_ << text << "\n";
  if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) {
    // The answer is written under the question, so that the error output shows which choice was
    // made without a user.
    err_ << (mergeAnswer ? "Yes (--merge-lines)" : "No (no --merge-lines)") << "\n";
    return mergeAnswer ? MsgResult::Yes : MsgResult::No;
  }
  return MsgResult::Ok;
}

void BatchPlatform::DoEvents() {
  if (!showProgress_ || !progressText) return;
  // The return goes back to the start of the line, and the escape sequence erases what a longer,
  // earlier text left behind it. Without a line end the stream may hold the text back, hence the
  // flush.
  err_ << "\r" << progressText() << "\x1b[K" << std::flush;
  progressShown_ = true;
}

void BatchPlatform::ClearProgress() {
  // Writes no control sequences unless progress was drawn, which keeps redirected error output
  // free of them when progress is off.
  if (!progressShown_) return;
  err_ << "\r\x1b[K";
  progressShown_ = false;
}

int RunBatch(const BatchOptions& options, BatchPlatform& platform) {
  // Ctrl+C, SIGTERM or SIGHUP remove the unfinished document and copy before the program ends.
  InstallInterruptCleanup();
  Parvane parvane(platform);
  // OpenFileForConversion may ask whether to merge lines, and MsgBox answers from this value, so
  // it is set before the file is opened.
  platform.mergeAnswer = options.merge;
  platform.progressText = [&parvane] {
    const WindowState& w = parvane.window;
    // cmdCancel2 being visible is taken as the sign of a running conversion; otherwise the loading
    // bar is the one to report.
    const bool converting = w.controls.at("cmdCancel2").visible;
    const double percent = w.progress.at(converting ? "barProgress" : "barFileBar");
    char text[64];
    std::snprintf(text, sizeof text, "%s %3.0f%%", converting ? "Converting" : "Loading", percent);
    return std::string(text);
  };
  parvane.ChooseProgramDir();
  parvane.window.controls["chkLineFeed"].checked = options.merge;
  parvane.window.controls["chkComments"].checked = options.removeComments;
  parvane.window.controls["chkComments"].enabled = options.merge;
  parvane.window.controls["chkSpaces"].checked = options.keepSpaces;
  parvane.window.controls["chkStyles"].checked = options.styles;
  parvane.window.controls["chkTypeIndex"].checked = options.typeIndex;
  parvane.window.controls["chkBackLinks"].checked = options.backLinks;
  // Keeps OpenFileForConversion from checking chkPages for a large file: on the command line only
  // --pages decides.
  parvane.state.ProposePages = false;
  parvane.window.controls["chkPages"].checked = options.pages > 0;
  parvane.window.controls["txtPageSize"].caption = std::to_string(options.pages);

  if (!parvane.OpenFileForConversion(options.input)) return 1;
  // Has to follow the loading, which sets ChosenFile. StepFile would be wrong for the default
  // name, since it may by now be the copy in the cache folder.
  parvane.state.HtmlTarget =
      options.output.empty() ? Parvane::HtmlNameFor(parvane.state.ChosenFile) : options.output;
  return parvane.ConvertToHtml() == ConversionResult::Done ? 0 : 1;
}

}  // namespace quorvel
