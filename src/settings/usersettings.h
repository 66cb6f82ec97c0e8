// The diagram tool's user settings while it runs; the settings store only keeps their saved
// form. The initial values are the defaults the program starts from before reading the store.
// They lie below the diagram and the main window, which both work with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace quorvel {

// Colours are red + 256*green + 65536*blue.
inline constexpr std::int32_t kDefaultColorActive = 12648447;  // red 255, green 255, blue 192
inline constexpr std::int32_t kDefaultColorBack = 16777215;    // white
inline constexpr std::int32_t kDefaultColorFore = 0;           // black

struct UserSettings {
  bool SnapToGrid = true;
  bool StraightConnections = false;
  bool AutoLabel = true;
  bool ScreenshotFullscreen = false;
  bool AlwaysDefaultPrinter = false;
  bool FitImageToPage = false;
  bool DisregardColors = false;
  // Strings are shown with their escapes decoded (a display setting; the diagram file does not
  // keep it).
  bool ShowDecodedStrings = true;

  std::int32_t ColorActive = kDefaultColorActive;
  std::int32_t ColorBack = kDefaultColorBack;
  std::int32_t ColorFore = kDefaultColorFore;

  FontSpec FontEntity{"Arial", 9};
  FontSpec FontLabel{"Arial", 8};

  std::string DiagramDir;
  std::array<std::string, 4> RecentFiles;  // "Last File 1" .. "Last File 4"

  // The settings a diagram file keeps with the diagram are the same in both.
  bool SameDiagramSettings(const UserSettings& other) const {
    return SnapToGrid == other.SnapToGrid && StraightConnections == other.StraightConnections &&
           ColorActive == other.ColorActive && ColorBack == other.ColorBack &&
           ColorFore == other.ColorFore && FontEntity == other.FontEntity &&
           FontLabel == other.FontLabel;
  }
};

}  // namespace quorvel
