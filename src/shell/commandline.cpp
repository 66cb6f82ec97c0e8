#include "shell/commandline.h"

#include <algorithm>
#include <filesystem>

#include "shell/frmhaupt.h"

namespace quorvel {

std::string CommandLineText(const std::string& text) {
  std::string result = text;
  result.erase(std::remove(result.begin(), result.end(), '"'), result.end());
  return result;
}

StartFileKind ClassifyStartFile(const std::string& text) {
  if (text.size() < 4) return StartFileKind::None;
  const std::string ending = text.substr(text.size() - 4);
  if (ending == ".trl") return StartFileKind::DiagramFile;
  if (ending == ".stp" || ending == "step" || ending == ".p21" || ending == ".ifc" ||
      ending == ".dos")
    return StartFileKind::StepFile;
  return StartFileKind::None;
}

StartAction ReadStartOptions(const std::vector<std::string>& args, std::string& error) {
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

std::string TrellithUsage() {
  return "Usage: trellith [FILE]\n"
         "\n"
         "Opens the diagram tool, loading FILE when its name ends in .stp, .step, .p21, .ifc or\n"
         ".dos (a Part 21 file); a display is needed.\n"
         "\n"
         "  --version   show the version\n"
         "  --help      show this text\n";
}

std::string TrellithVersionText() {
  return std::string("Trellith ") + kProgramVersion + " Revision " + kProgramRevision;
}

std::string AbsolutePath(const std::string& path, const std::string& currentDirectory) {
  const std::filesystem::path given(path);
  if (path.empty() || given.is_absolute()) return path;
  return (std::filesystem::path(currentDirectory) / given).lexically_normal().string();
}

}  // namespace quorvel
