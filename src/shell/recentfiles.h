// The four most recently used files: their order, their stored values "Last File 1".."4" and
// their entries mnuLetzteDatei1..4 in the File menu, below the separator mnuStrich1.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/windowstate.h"
#include "settings/usersettings.h"

namespace quorvel {

// Caption of entry n (1..4): "&n path", long paths shortened to " ..." and their last 30
// characters.
std::string RecentFileCaption(int n, const std::string& path);

// Reads the four entries from the store and shows those that hold a path (start-up).
void ReadRecentFiles(Platform& platform, UserSettings& settings, WindowState& window);

// Puts path on top of the list, stores the list and refreshes the menu entries.
void LetzteDateienMenü(Platform& platform, UserSettings& settings, WindowState& window,
                       const std::string& path);

// True when a file is to be opened as a diagram file rather than a Part 21 file.
bool IsDiagramFilePath(const std::string& path);

}  // namespace quorvel
