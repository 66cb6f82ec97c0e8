#include "shell/commandline.h"

#include <algorithm>
#include <filesystem>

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

std::string AbsolutePath(const std::string& path, const std::string& currentDirectory) {
  const std::filesystem::path given(path);
  if (path.empty() || given.is_absolute()) return path;
  return (std::filesystem::path(currentDirectory) / given).lexically_normal().string();
}

}  // namespace quorvel
