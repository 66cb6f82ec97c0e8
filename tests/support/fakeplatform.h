// Scripted stand-in for the platform in core tests: queued dialog answers, a controllable
// clock, an in-memory settings store and a record of every message shown.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headlessplatform.h"
#include "platform/platform.h"
#include "support/tempfiles.h"

namespace quorvel::testing {

struct ShownMessage {
  std::string text;
  std::string title;
  MsgIcon icon;
  MsgButtons buttons;
};

class FakePlatform : public Platform {
 public:
  MsgResult MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
  std::string ShowOpen(const FileDialogOptions& options) override;
  std::string ShowSave(const FileDialogOptions& options) override;
  std::optional<std::int32_t> ShowColor(const std::string& title, std::int32_t initial) override;
  std::optional<FontSpec> ShowFont(const std::string& title, const FontSpec& initial) override;
  // Answers from inputAnswers (empty = cancel); prompts are recorded.
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override {
    prompts.push_back({prompt, title, defaultText});
    if (inputAnswers.empty()) return {};
    std::string answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
  }
  double TwipsPerPixelX() override { return twipsPerPixel; }
  double TwipsPerPixelY() override { return twipsPerPixel; }
  // Deterministic: textWidthPerChar pixels per byte, textHeight pixels high.
  TextExtentPx TextExtent(const std::string& text, const FontSpec& font) override {
    measuredFonts.push_back(font);
    return {static_cast<int>(text.size()) * textWidthPerChar, textHeight};
  }
  void DoEvents() override;
  std::uint32_t TickCount() override;
  void Beep() override { ++beeps; }
  FileFacts GetFileFacts(const std::string& path) override { return FileFactsFromDisk(path); }
  std::string CurrentDirectory() override { return currentDirectory; }
  // A temporary folder of its own unless a test names one: no test writes the user's cache.
  std::string CacheDirectory() override;
  std::string AppDataDirectory() override { return appDataDirectory; }
  std::string InstalledDataDirectory() override { return installedDataDirectory; }
  bool SettingsKeyExists() override { return keyExists; }
  std::optional<std::string> ReadSetting(const std::string& name) override;
  void WriteSetting(const std::string& name, const std::string& value) override;
  bool OpenDocument(const std::string& pathOrUrl) override {
    opened.push_back(pathOrUrl);
    return documentsOpen;
  }

  // Script.
  std::deque<MsgResult> msgAnswers;       // answers to message boxes; Ok/Yes/Discard by default
  std::deque<std::string> dialogAnswers;  // answers to Open and Save dialogs; empty = cancel
  std::function<void(int)> onDoEvents;    // called with the 1-based count of DoEvents calls
  std::function<void(const ShownMessage&)> onMessage;    // called as each message box appears
  std::uint32_t now = 0;                                 // the clock
  std::uint32_t tickStep = 0;                            // added to the clock after every reading
  std::deque<std::optional<std::int32_t>> colorAnswers;  // empty queue = cancel
  std::deque<std::optional<FontSpec>> fontAnswers;       // empty queue = cancel
  std::deque<std::string> inputAnswers;                  // answers to text prompts
  double twipsPerPixel = 15;
  int textWidthPerChar = 7;
  int textHeight = 16;
  std::string currentDirectory = "/work";
  std::string cacheDirectory;
  std::string appDataDirectory;  // none unless a test names one
  std::string installedDataDirectory;  // none unless a test names one
  bool keyExists = false;
  bool documentsOpen = true;  // whether a default program opens documents
  std::map<std::string, std::string> settings;

  // Record.
  std::vector<ShownMessage> messages;
  std::vector<FileDialogOptions> dialogs;
  std::vector<std::string> colorDialogs;                      // titles of the colour dialogs shown
  std::vector<std::pair<std::string, FontSpec>> fontDialogs;  // titles and presets
  std::vector<std::string> opened;
  std::vector<FontSpec> measuredFonts;
  struct Prompt {
    std::string prompt, title, defaultText;
  };
  std::vector<Prompt> prompts;
  int doEventsCalls = 0;
  int beeps = 0;

  // Text of the only message shown, or a description of what was shown instead.
  std::string OnlyMessage() const;

 private:
  std::unique_ptr<TempDir> ownCache_;
};

}  // namespace quorvel::testing
