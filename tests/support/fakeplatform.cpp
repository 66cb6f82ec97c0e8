/*
 * Plays the user and the system for tests: a dialog call is recorded first, then answered from the
 * front of its queue, and an empty queue falls back to a fixed result. Tests fill the queues and
 * callbacks beforehand and read the records afterwards. Open and Save share one queue and one
 * record, so their answers are used up in call order.
 */
#include "support/fakeplatform.h"

namespace quorvel::testing {

MsgResult FakePlatform::MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                               MsgButtons buttons) {
  messages.push_back({text, title, icon, buttons});
  // Runs before the queue is looked at, so the callback can still queue the answer to this very
  // box.
  if (onMessage) onMessage(messages.back());
  if (!msgAnswers.empty()) {
    MsgResult r = msgAnswers.front();
    msgAnswers.pop_front();
    return r;
  }
  if (buttons == MsgButtons::SaveDiscardCancel) return MsgResult::Discard;
  return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                            : MsgResult::Ok;
}

std::string FakePlatform::ShowOpen(const FileDialogOptions& options) {
  dialogs.push_back(options);
  if (dialogAnswers.empty()) return {};
  std::string r = dialogAnswers.front();
  dialogAnswers.pop_front();
  return r;
}

std::string FakePlatform::ShowSave(const FileDialogOptions& options) { return ShowOpen(options); }

std::optional<std::int32_t> FakePlatform::ShowColor(const std::string& title, std::int32_t) {
  colorDialogs.push_back(title);
  if (colorAnswers.empty()) return std::nullopt;
  auto r = colorAnswers.front();
  colorAnswers.pop_front();
  return r;
}

std::optional<FontSpec> FakePlatform::ShowFont(const std::string& title, const FontSpec& initial) {
  fontDialogs.emplace_back(title, initial);
  if (fontAnswers.empty()) return std::nullopt;
  auto r = fontAnswers.front();
  fontAnswers.pop_front();
  return r;
}

void FakePlatform::DoEvents() {
  ++doEventsCalls;
  if (onDoEvents) onDoEvents(doEventsCalls);
}

std::uint32_t FakePlatform::TickCount() {
  // The reading is taken before the step: from 0 with a step of 50, calls return 0, 50, 100.
  std::uint32_t t = now;
  now += tickStep;
  return t;
}

std::optional<std::string> FakePlatform::ReadSetting(const std::string& name) {
  auto it = settings.find(name);
  if (it == settings.end()) return std::nullopt;
  return it->second;
}

void FakePlatform::WriteSetting(const std::string& name, const std::string& value) {
  // Filling the settings map directly does not set this flag.
  keyExists = true;
  settings[name] = value;
}

std::string FakePlatform::CacheDirectory() {
  if (!cacheDirectory.empty()) return cacheDirectory;
  // Made on first use and kept, so later calls return the same path.
  if (!ownCache_) ownCache_ = std::make_unique<TempDir>();
  return ownCache_->path() + "/cache";
}

std::string FakePlatform::OnlyMessage() const {
  if (messages.size() != 1) return "(" + std::to_string(messages.size()) + " messages)";
  return messages.front().text;
}

}  // namespace quorvel::testing
