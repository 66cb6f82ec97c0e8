// The small interface through which the core asks for everything outside itself: dialogs,
// message boxes, the event loop, the clock, file facts, the settings store and the shell.
// The Qt implementation lives in platform/qt/, the scripted test fake in tests/support/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// What either program says when memory ran out during a command; the program goes on.
inline constexpr const char* kNotEnoughMemory =
    "There is not enough memory to finish this command. Please close other programs and try "
    "again.";
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Save, Discard };

struct FileDialogOptions {
  std::string title;
  // Pairs of description and pattern separated by "|", e.g. "*.stp (STEP File)|*.STP|...".
  std::string filter;
  std::string initialDir;
  std::string fileName;
  bool overwritePrompt = false;
};

// A font as the settings keep it: size in points with up to four fraction digits.
struct FontSpec {
  std::string Name = "Arial";
  double Size = 9;
  bool Bold = false;
  bool Italic = false;
  bool Strikethrough = false;
  bool Underline = false;
  bool operator==(const FontSpec&) const = default;
};

// Extent of a one-line text in screen pixels.
struct TextExtentPx {
  int cx = 0;
  int cy = 0;
};

struct FileFacts {
  bool exists = false;
  std::int64_t length = 0;
  std::int64_t modifiedMs = 0;  // modification time, milliseconds since the epoch
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual MsgResult MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                           MsgButtons buttons = MsgButtons::Ok) = 0;
  // Path chosen, or empty when the dialog was cancelled.
  virtual std::string ShowOpen(const FileDialogOptions& options) = 0;
  virtual std::string ShowSave(const FileDialogOptions& options) = 0;
  // Colour (red + 256*green + 65536*blue) or font chosen, or nothing when cancelled.
  virtual std::optional<std::int32_t> ShowColor(const std::string& title, std::int32_t initial) = 0;
  virtual std::optional<FontSpec> ShowFont(const std::string& title, const FontSpec& initial) = 0;
  // A modal text prompt; the text typed, or empty when cancelled.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;

  // Lets the user interface process pending events: repaints, the Cancel button, timers.
  virtual void DoEvents() = 0;
  // Milliseconds from a monotonic clock; wraps like a 32-bit tick counter.
  virtual std::uint32_t TickCount() = 0;
  virtual void Beep() = 0;

  // Size of one screen pixel in twips (15 at 96 dots per inch).
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
  // Extent of a text in a font as the screen shows it (the window's font metrics).
  virtual TextExtentPx TextExtent(const std::string& text, const FontSpec& font) = 0;

  virtual FileFacts GetFileFacts(const std::string& path) = 0;
  virtual std::string CurrentDirectory() = 0;
  // The per-user folder for files the programs make for themselves (the line-feed copies);
  // it may not exist yet.
  virtual std::string CacheDirectory() = 0;
  // The user's own folder for the program's data files (it may not exist yet); empty where the
  // platform has none.
  virtual std::string AppDataDirectory() { return {}; }
  // The folder of the files installed with the programs (the manuals): "share/quorvel" beside
  // the folder of the program itself; empty where there is none.
  virtual std::string InstalledDataDirectory() { return {}; }

  // Settings store: named text values under Software\Quorvel, shared by both programs.
  virtual bool SettingsKeyExists() = 0;
  virtual std::optional<std::string> ReadSetting(const std::string& name) = 0;
  virtual void WriteSetting(const std::string& name, const std::string& value) = 0;

  // Opens a document or web address with the user's default program; false when no program
  // could be started for it.
  virtual bool OpenDocument(const std::string& pathOrUrl) = 0;
};

}  // namespace quorvel
