// The platform for runs without a window (batch commands, benchmarks): no dialogs, no events to
// process, a monotonic clock, file facts from the file system, no stored settings and a cache
// folder of its own.
#pragma once

#include <chrono>

#include "platform/platform.h"

namespace quorvel {

// Facts of a regular file from the file system (anything else does not exist as a file).
FileFacts FileFactsFromDisk(const std::string& path);

// The per-user cache folder without a toolkit: QUORVEL_CACHE_DIR when set, else the system's
// cache folder (XDG_CACHE_HOME, ~/.cache, %LOCALAPPDATA%) with "Quorvel" appended.
std::string DefaultCacheDirectory();

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // Failures, warnings and questions go to standard error unless quiet, reports of success
  // (the information icon) nowhere; questions are answered with their default.
  MsgResult MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
  std::string ShowOpen(const FileDialogOptions&) override { return {}; }
  std::string ShowSave(const FileDialogOptions&) override { return {}; }
  std::optional<std::int32_t> ShowColor(const std::string&, std::int32_t) override {
    return std::nullopt;
  }
  std::optional<FontSpec> ShowFont(const std::string&, const FontSpec&) override {
    return std::nullopt;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  void DoEvents() override {}
  std::uint32_t TickCount() override;
  void Beep() override {}
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
  // Without a screen: an average glyph of 0.55 em at 96 dots per inch.
  TextExtentPx TextExtent(const std::string& text, const FontSpec& font) override;
  FileFacts GetFileFacts(const std::string& path) override { return FileFactsFromDisk(path); }
  std::string CurrentDirectory() override;
  std::string CacheDirectory() override { return cacheDirectory; }
  std::string AppDataDirectory() override { return appDataDirectory; }
  bool SettingsKeyExists() override { return false; }
  std::optional<std::string> ReadSetting(const std::string&) override { return std::nullopt; }
  void WriteSetting(const std::string&, const std::string&) override {}
  bool OpenDocument(const std::string&) override { return false; }

  bool quiet = false;
  std::string lastMessage;
  std::string cacheDirectory = DefaultCacheDirectory();
  std::string appDataDirectory;  // none unless the program gives it

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace quorvel
