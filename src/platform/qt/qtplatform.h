// The platform seam on Qt: message boxes and file dialogs, the event loop, a monotonic clock,
// file facts, QSettings as the settings store and QDesktopServices as the shell.
#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

class QWidget;

namespace quorvel {

// Bytes of the core as Qt text and back: file names in the local 8-bit encoding, other text as
// UTF-8 when valid and Latin-1 otherwise.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);
QString TextToQt(std::string_view text);
// The Qt font for a font of the settings.
QFont FontToQt(const FontSpec& font);
std::string TextFromQt(const QString& text);

// Qt's name filter from pairs "description|pattern|description|pattern".
QString QtNameFilter(const std::string& filter);

// The settings store: the registry key HKEY_CURRENT_USER\Software\Quorvel on Windows, one
// per-user file named after Quorvel elsewhere; QUORVEL_SETTINGS_DIR moves it (tests).
std::unique_ptr<QSettings> OpenQuorvelSettings();

// The per-user cache folder of the running program (Qt's cache location for its organisation
// and application name); QUORVEL_CACHE_DIR moves it (tests).
std::string QuorvelCacheDirectory();
// The per-user data folder (QStandardPaths' AppDataLocation), or the folder of
// QUORVEL_SETTINGS_DIR when that is set.
std::string QuorvelAppDataDirectory();

class QtPlatform : public Platform {
 public:
  QtPlatform();

  MsgResult MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
  std::string ShowOpen(const FileDialogOptions& options) override;
  std::string ShowSave(const FileDialogOptions& options) override;
  std::optional<std::int32_t> ShowColor(const std::string& title, std::int32_t initial) override;
  std::optional<FontSpec> ShowFont(const std::string& title, const FontSpec& initial) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;
  TextExtentPx TextExtent(const std::string& text, const FontSpec& font) override;
  void DoEvents() override;
  std::uint32_t TickCount() override;
  void Beep() override;
  FileFacts GetFileFacts(const std::string& path) override;
  std::string CurrentDirectory() override;
  std::string CacheDirectory() override { return QuorvelCacheDirectory(); }
  std::string AppDataDirectory() override;
  std::string InstalledDataDirectory() override;
  bool SettingsKeyExists() override;
  std::optional<std::string> ReadSetting(const std::string& name) override;
  void WriteSetting(const std::string& name, const std::string& value) override;
  bool OpenDocument(const std::string& pathOrUrl) override;

  // The window that owns dialogs, and what it does before pending events are processed or a
  // modal box or dialog takes over: draw the window state that the running procedure reached,
  // so that nothing stale stands behind the box.
  QWidget* dialogParent = nullptr;
  std::function<void()> beforeEvents;

 private:
  void DrawWindow();

  QElapsedTimer clock_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace quorvel
