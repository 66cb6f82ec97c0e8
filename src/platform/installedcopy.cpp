/*
 * Keeps a user's copy of an installed file up to date and picks the target of the homepage
 * entries. RenewInstalledCopy returns true both when nothing was due and after a successful write,
 * so false alone signals a failure. HomepageTarget checks that a file exists before naming it, but
 * returns a configured page unchecked.
 */
#include "platform/installedcopy.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/replacingfile.h"

namespace quorvel {

bool RenewInstalledCopy(Platform& platform, const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const std::string installedDir = platform.InstalledDataDirectory();
  if (installedDir.empty() || folder.empty()) return true;
  const fs::path source = fs::path(installedDir) / name;
  const fs::path target = fs::path(folder) / name;
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return true;
  // Size is compared as well as time, so a copy of another length is replaced even when its date
  // is newer; equal times count as current.
  if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) == fs::file_size(source, ec) &&
      fs::last_write_time(target, ec) >= fs::last_write_time(source, ec) && !ec)
    return true;
  std::ifstream in(source, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return false;
  fs::create_directories(folder, ec);
  // An empty result from ReplaceFileWith means success. The error code of the folder creation is
  // not consulted; the write decides.
  return ReplaceFileWith(target.string(), bytes).empty();
}

std::string HomepageTarget(Platform& platform, const std::string& manualPath) {
  if (const auto page = platform.ReadSetting("Homepage"); page && !page->empty()) return *page;
  if (platform.GetFileFacts(manualPath).exists) return manualPath;
  const std::string installedDir = platform.InstalledDataDirectory();
  if (installedDir.empty()) return {};
  const std::string readme = (std::filesystem::path(installedDir) / "README.md").string();
  return platform.GetFileFacts(readme).exists ? readme : std::string();
}

}  // namespace quorvel
