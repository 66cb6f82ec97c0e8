/*
 * Keeps the four recent files in step in three places: the settings list, the stored values and
 * the menu entries. ReadRecentFiles fills list and menu from the store; LetzteDateienMenü reorders
 * the list in memory first, then writes list and captions out from it. Both build captions with
 * RecentFileCaption, and both let the first entry decide whether the separator shows.
 */
#include "shell/recentfiles.h"

#include <algorithm>

#include "platform/dialogfilter.h"
#include "shell/registry.h"

namespace quorvel {

namespace {

std::string EntryName(int n) { return "mnuLetzteDatei" + std::to_string(n); }
std::string ValueName(int n) { return "Last File " + std::to_string(n); }

// UTF-8 continuation bytes have the bit pattern 10xxxxxx, so the top two bits are enough to tell
// them from the first byte of a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters, not bytes: paths are UTF-8, and a cut inside a character would garble it.
std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string LastCharacters(const std::string& text, std::size_t count) {
  std::size_t start = text.size();
  std::size_t taken = 0;
  // Walks back from the end and counts a character on reaching its first byte, so the cut falls on
  // a character boundary. With the bytes 61 C3 A9 and count 1, A9 is passed over, C3 counts, and
  // C3 A9 is returned. A text with fewer characters comes back whole.
  while (start > 0 && taken < count) {
    --start;
    if (!IsContinuationByte(text[start])) ++taken;
  }
  return text.substr(start);
}

}  // namespace

std::string RecentFileCaption(int n, const std::string& path) {
  std::string caption = "&";
  caption += std::to_string(n);
  // A path of 30 characters is shown in full; one of 31 loses its first character to the dots.
  if (CharacterCount(path) >= 31) {
    caption.append(" ...");
    caption.append(LastCharacters(path, 30));
  } else {
    caption.append(" ");
    caption.append(path);
  }
  return caption;
}

void ReadRecentFiles(Platform& platform, UserSettings& settings, WindowState& window) {
  for (int n = 1; n <= 4; ++n) {
    std::string& path = settings.RecentFiles[n - 1];
    path = WertLesen(platform, ValueName(n));
    ControlState& entry = window.Control(EntryName(n));
    entry.caption = RecentFileCaption(n, path);
    // A missing value reads as empty and hides its entry; later entries keep their own numbers and
    // don't move up.
    entry.visible = !path.empty();
  }
  window.Show("mnuStrich1", window.Control(EntryName(1)).visible);
}

void LetzteDateienMenü(Platform& platform, UserSettings& settings, WindowState& window,
                       const std::string& path) {
  auto& r = settings.RecentFiles;
  // The comparison is exact, so another spelling of the same path counts as new. From A B C D,
  // choosing C gives C A B D; a new path first gives D A B C.
  const auto found = std::find(r.begin(), r.end(), path);
  // The entries above the one that moves to the top (or all of them) move down by one.
  std::rotate(r.begin(), found == r.end() ? r.end() - 1 : found,
              found == r.end() ? r.end() : found + 1);
  // For a new path this overwrites the old fourth entry, which the rotation has brought to the
  // front.
  r[0] = path;
  for (int n = 1; n <= 4; ++n) WertSchreiben(platform, ValueName(n), r[n - 1]);
  for (int n = 1; n <= 4; ++n) {
    ControlState& entry = window.Control(EntryName(n));
    entry.caption = RecentFileCaption(n, r[n - 1]);
    // The caption of an empty path, such as "&2 ", is exactly 3 bytes long, so a longer one means
    // that the entry holds a path.
    if (n == 1 || entry.caption.size() > 3) entry.visible = true;
  }
  window.Show("mnuStrich1", window.Control(EntryName(1)).visible);
}

bool IsDiagramFilePath(const std::string& path) {
  return EndsWithAnyCase(path, ".trl");
}

}  // namespace quorvel
