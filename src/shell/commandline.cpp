/*
 * Interprets the start arguments and the file named with them, without opening a file.
 * ReadStartOptions checks the arguments and tells which action is wanted, handing the file names
 * back through an optional vector. The commands that work without a window are recognised first,
 * each with its own argument check; what remains is a simple option or a start with a window. The
 * other functions prepare a file name for opening: quotes removed, kind found from the ending,
 * path made absolute.
 */
#include "shell/commandline.h"

#include <algorithm>
#include <filesystem>

#include "output/outputareas.h"
#include "platform/dialogfilter.h"
#include "shell/frmhaupt.h"

namespace quorvel {

std::string CommandLineText(const std::string& text) {
  std::string result = text;
  result.erase(std::remove(result.begin(), result.end(), '"'), result.end());
  return result;
}

StartFileKind ClassifyStartFile(const std::string& text) {
  if (EndsWithAnyCase(text, ".trl")) return StartFileKind::DiagramFile;
  if (IsStepFileName(text)) return StartFileKind::StepFile;
  return StartFileKind::None;
}

// Sets error only together with WrongUsage, and files only when it is not null and one of the
// three file commands was accepted. --save-trl and --export count only as the first argument,
// --stats at any position, so "--export a.trl --stats" is read as a --stats call.
StartAction ReadStartOptions(const std::vector<std::string>& args, std::string& error,
                             std::vector<std::string>* files) {
  if (!args.empty() && args[0] == "--save-trl") {
    if (args.size() != 3 || args[1].empty() || args[2].empty()) {
      error = "--save-trl needs an input and an output file";
      return StartAction::WrongUsage;
    }
    if (files) *files = {args[1], args[2]};
    return StartAction::SaveTrl;
  }
  if (std::find(args.begin(), args.end(), "--stats") != args.end()) {
    std::vector<std::string> file;
    bool json = false;
    for (const std::string& arg : args) {
      if (arg == "--stats") continue;
      if (arg == "--json") {
        // --json may stand before or after the file, and repeating it changes nothing. A lone "-"
        // is taken as a file name, since only longer arguments with a leading dash are refused as
        // options; a second file name is refused too.
        json = true;
      } else if (arg.empty() || (arg.size() > 1 && arg[0] == '-') || !file.empty()) {
        error = "--stats needs one Part 21 file and takes only --json besides";
        return StartAction::WrongUsage;
      } else {
        file.push_back(arg);
      }
    }
    if (file.empty()) {
      error = "--stats needs a Part 21 file";
      return StartAction::WrongUsage;
    }
    // Appended last, so that the file is at index 0 whatever the order on the command line.
    if (json) file.push_back("--json");
    if (files) *files = file;
    return StartAction::Stats;
  }
  if (!args.empty() && args[0] == "--export") {
    if (args.size() != 3 || ClassifyStartFile(args[1]) != StartFileKind::DiagramFile) {
      error = "--export needs a diagram file (.trl) and an output file";
      return StartAction::WrongUsage;
    }
    // The output's name decides the format, so an unsupported ending is refused here, before the
    // diagram is loaded.
    if (ExportRequestFor(args[2]).format == ExportFormat::None) {
      error = "--export writes .svg, .pdf or .png files, not " + args[2];
      return StartAction::WrongUsage;
    }
    if (files) *files = {args[1], args[2]};
    return StartAction::Export;
  }
  // The first argument that decides wins: "--version --foo" shows the version, "--foo --version"
  // is an error. Arguments that are no options are passed over and leave the result at Window.
  for (const std::string& arg : args) {
    if (arg == "--version") return StartAction::Version;
    if (arg == "--help" || arg == "-h") return StartAction::Help;
    if (arg.size() > 1 && arg[0] == '-') {
      error = "Unknown argument: " + arg;
      return StartAction::WrongUsage;
    }
  }
  return StartAction::Window;
}

// The options and argument counts described here are those ReadStartOptions accepts; change both
// together.
std::string TrellithUsage() {
  return "Usage: trellith [FILE]\n"
         "\n"
         "Opens the diagram tool, loading FILE when its name ends in .trl (a diagram file) or in\n"
         ".stp, .step, .p21, .ifc or .dos (a Part 21 file); a display is needed.\n"
         "\n"
         "  --save-trl INPUT OUTPUT\n"
         "              without a display: writes the diagram file OUTPUT (.trl) for INPUT, a\n"
         "              Part 21 file (loaded and parsed, with an empty diagram and the default\n"
         "              settings) or a diagram file (read and written again); exit status 0\n"
         "              when OUTPUT was written, 1 on failure (nothing is left behind), 2 for\n"
         "              wrong arguments\n"
         "  --export DIAGRAM.trl OUTPUT\n"
         "              without a display: writes the whole diagram of DIAGRAM.trl as a vector\n"
         "              drawing (OUTPUT.svg, OUTPUT.pdf) or an image at the screen's scale\n"
         "              (OUTPUT.png; twice that for a name ending in @2x.png); exit status 0\n"
         "              when OUTPUT was written, 1 on failure (nothing is left behind), 2 for\n"
         "              wrong arguments\n"
         "  --stats FILE [--json]\n"
         "              without a display: loads and parses the Part 21 file FILE and prints\n"
         "              its statistics (instances, entity types, references, dangling\n"
         "              references, duplicate instance names, roots, the largest records) as\n"
         "              text, or as one JSON object with --json; exit status 0 when printed,\n"
         "              1 when the file is refused, 2 for wrong arguments\n"
         "  --version   show the version\n"
         "  --help      show this text\n"
         "\n"
         "Without a display, failures go to standard error and success prints nothing.\n";
}

std::string TrellithVersionText() {
  return std::string("Trellith ") + kProgramVersion + " Revision " + kProgramRevision;
}

// An empty or absolute path comes back unchanged. A relative one is joined and tidied as text
// alone, without looking at the disk: "../b/x.stp" from "/home/a" gives "/home/b/x.stp".
std::string AbsolutePath(const std::string& path, const std::string& currentDirectory) {
  const std::filesystem::path given(path);
  if (path.empty() || given.is_absolute()) return path;
  return (std::filesystem::path(currentDirectory) / given).lexically_normal().string();
}

}  // namespace quorvel
