/*
 * Moves the diagram tool's settings between UserSettings and their text form in the store, and
 * mirrors the switches in the window. InitialValues is the single list of names and first values;
 * the start-up check and SettingValueNames both use it. Loading parses each text and changes a
 * setting only if the text is valid, then refreshes the display. Saving writes the same value
 * names that loading reads, so a setting added to one must be added to the other and to
 * InitialValues.
 */
#include "shell/settingsstore.h"

#include <functional>
#include <utility>

#include "part21/stepsession.h"
#include "shell/registry.h"
#include "shell/settingstext.h"

namespace quorvel {

namespace {

// Suffixes of the stored font value names, shared by InitialValues and WriteFont. ReadFont spells
// them out itself, so a new property has to be added there and in FontValue too.
const char* const kFontProperties[] = {"Bold", "Italic",        "Name",
                                       "Size", "Strikethrough", "Underline"};

// Gives one font property as stored text. The last line answers for "Underline" and for any name
// not tested above it, so a new property needs its own test before that line.
std::string FontValue(const FontSpec& font, const std::string& property) {
  if (property == "Bold") return BoolText(font.Bold);
  if (property == "Italic") return BoolText(font.Italic);
  if (property == "Name") return font.Name;
  if (property == "Size") return FontSizeText(font.Size);
  if (property == "Strikethrough") return BoolText(font.Strikethrough);
  return BoolText(font.Underline);
}

// The stored form of each value as the start-up check writes it when it is missing.
std::vector<std::pair<std::string, std::string>> InitialValues(const UserSettings& s) {
  // The order of this list is what SettingValueNames returns. The names must agree letter for
  // letter with those in LoadDefaults and SaveDefaults, including the blanks in some of them.
  std::vector<std::pair<std::string, std::string>> values = {
      {"AlwaysDefaultPrinter", BoolText(s.AlwaysDefaultPrinter)},
      {"AutoLabel", BoolText(s.AutoLabel)},
      {"ColorActive", std::to_string(kDefaultColorActive)},
      {"ColorBack", std::to_string(kDefaultColorBack)},
      {"ColorFore", std::to_string(kDefaultColorFore)},
      {"DiagramDir", s.DiagramDir},
      {"FitImageToPage", BoolText(s.FitImageToPage)},
  };
  // Joins prefix and property, as in "FontEntity.Bold"; ReadFont and WriteFont build the same
  // names.
  for (const char* p : kFontProperties)
    values.emplace_back(std::string("FontEntity.") + p, FontValue(s.FontEntity, p));
  for (const char* p : kFontProperties)
    values.emplace_back(std::string("FontLabel.") + p, FontValue(s.FontLabel, p));
  // These names must match ValueName in recentfiles.cpp, which reads and writes the list itself.
  // RecentFiles counts from 0, the stored names from 1.
  for (int n = 1; n <= 4; ++n)
    values.emplace_back("Last File " + std::to_string(n), s.RecentFiles[n - 1]);
  values.emplace_back("Screenshot Fullscreen", BoolText(s.ScreenshotFullscreen));
  // A fixed first value; neither LoadDefaults nor SaveDefaults touches it.
  values.emplace_back("ShowTips", "True");
  values.emplace_back("Snap To Grid", BoolText(s.SnapToGrid));
  values.emplace_back("Straight Connections", BoolText(s.StraightConnections));
  values.emplace_back("Disregard Colors", BoolText(s.DisregardColors));
  values.emplace_back("Show Decoded Strings", BoolText(s.ShowDecodedStrings));
  return values;
}

void ReadBool(Platform& platform, const std::string& name, bool& target) {
  // ParseBool gives nothing for an empty or unreadable text, so target keeps its value. A stored
  // "False" still gets through, because the condition tests whether there is a result and not what
  // it is.
  if (auto value = ParseBool(WertLesen(platform, name))) target = *value;
}

void ReadColor(Platform& platform, const std::string& name, std::int32_t& target) {
  // Black, stored as "0", is a valid result and is taken over for the same reason.
  if (auto value = ParseColor(WertLesen(platform, name))) target = *value;
}

void ReadFont(Platform& platform, const std::string& prefix, FontSpec& font) {
  ReadBool(platform, prefix + ".Bold", font.Bold);
  ReadBool(platform, prefix + ".Italic", font.Italic);
  const std::string name = WertLesen(platform, prefix + ".Name");
  // An empty name can mean a missing value, so the font keeps the name it has.
  if (!name.empty()) font.Name = name;
  // Size is checked on its own: a damaged size leaves the old one while name and style are still
  // taken from the store.
  if (auto size = ParseFontSize(WertLesen(platform, prefix + ".Size"))) font.Size = *size;
  ReadBool(platform, prefix + ".Strikethrough", font.Strikethrough);
  ReadBool(platform, prefix + ".Underline", font.Underline);
}

void WriteFont(Platform& platform, const std::string& prefix, const FontSpec& font) {
  for (const char* p : kFontProperties)
    WertSchreiben(platform, prefix + "." + p, FontValue(font, p));
}

}  // namespace

const std::vector<std::string>& SettingValueNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    // The values are thrown away and only the names kept, so default-constructed settings will do.
    // The list is built once, on the first call, and the returned reference stays valid until the
    // program ends.
    for (auto& [name, value] : InitialValues(UserSettings{})) list.push_back(name);
    return list;
  }();
  return names;
}

void RegistryChecken(Platform& platform, const UserSettings& settings) {
  // Asked once before the loop, because the writes below may create the key. Without a key every
  // value is written and none is looked up.
  const bool keyExists = platform.SettingsKeyExists();
  for (const auto& [name, value] : InitialValues(settings)) {
    // Asks the platform directly, since WertLesen can't tell a missing value from an empty one. An
    // empty "Last File 2" therefore counts as present. An existing text that can't be parsed is
    // also left alone.
    if (!keyExists || !platform.ReadSetting(name)) WertSchreiben(platform, name, value);
  }
}

// Uses the same prefixes as SaveDefaults, six values under each.
void MachMaDefaultFonts(Platform& platform, UserSettings& settings) {
  ReadFont(platform, "FontEntity", settings.FontEntity);
  ReadFont(platform, "FontLabel", settings.FontLabel);
}

std::string SnapshotTooltip(bool fullscreen) {
  return fullscreen ? "Copy the Diagram to the Clipboard"
                    : "Select an area to be copied to the Clipboard";
}

// Copies the switches to the window without changing any setting. Call it after each change to a
// switch, or check marks, panels and tooltip show the old state.
void ShowSettingSwitches(const UserSettings& s, WindowState& window) {
  window.Control("mnuDefaultPrinter").checked = s.AlwaysDefaultPrinter;
  window.Control("mnuFitToPage").checked = s.FitImageToPage;
  window.Control("mnuKeineFarben").checked = s.DisregardColors;
  window.Control("mnuFullscreen").checked = s.ScreenshotFullscreen;
  window.Control("mnuDecoded").checked = s.ShowDecodedStrings;
  window.Button("Snapshot").tooltip = SnapshotTooltip(s.ScreenshotFullscreen);
  // This entry stands for perpendicular lines, so its check mark is the opposite of the setting,
  // while the panel names the style in use.
  window.Control("mnuEckig").checked = !s.StraightConnections;
  window.panels["Connect"] = s.StraightConnections ? "Straight" : "Perpendicular";
  window.Control("mnuLabels").checked = s.AutoLabel;
  // A switch that is off clears its panel text.
  window.panels["Autolabel"] = s.AutoLabel ? "Auto-Label" : "";
  window.Control("mnuGrid").checked = s.SnapToGrid;
  window.panels["Grid"] = s.SnapToGrid ? "Grid" : "";
}

// The passed settings serve as fallback: whatever can't be read stays as the caller had it. The
// folder and the recent files are not read here.
void LoadDefaults(Platform& platform, UserSettings& s, WindowState& window) {
  MachMaDefaultFonts(platform, s);
  ReadBool(platform, "AlwaysDefaultPrinter", s.AlwaysDefaultPrinter);
  ReadBool(platform, "FitImageToPage", s.FitImageToPage);
  ReadBool(platform, "Disregard Colors", s.DisregardColors);
  ReadBool(platform, "Show Decoded Strings", s.ShowDecodedStrings);
  ReadColor(platform, "ColorActive", s.ColorActive);
  ReadColor(platform, "ColorBack", s.ColorBack);
  ReadColor(platform, "ColorFore", s.ColorFore);
  ReadBool(platform, "Screenshot Fullscreen", s.ScreenshotFullscreen);
  ReadBool(platform, "Straight Connections", s.StraightConnections);
  ReadBool(platform, "AutoLabel", s.AutoLabel);
  ReadBool(platform, "Snap To Grid", s.SnapToGrid);
  // Comes last so that the display shows the values just read.
  ShowSettingSwitches(s, window);
}

void SaveDefaults(Platform& platform, const UserSettings& s) {
  WertSchreiben(platform, "AlwaysDefaultPrinter", BoolText(s.AlwaysDefaultPrinter));
  WertSchreiben(platform, "AutoLabel", BoolText(s.AutoLabel));
  // Colours are stored as plain decimal numbers, the form ParseColor reads back; red, green and
  // blue are not written separately.
  WertSchreiben(platform, "ColorActive", std::to_string(s.ColorActive));
  WertSchreiben(platform, "ColorBack", std::to_string(s.ColorBack));
  WertSchreiben(platform, "ColorFore", std::to_string(s.ColorFore));
  WertSchreiben(platform, "FitImageToPage", BoolText(s.FitImageToPage));
  WriteFont(platform, "FontEntity", s.FontEntity);
  WriteFont(platform, "FontLabel", s.FontLabel);
  WertSchreiben(platform, "Screenshot Fullscreen", BoolText(s.ScreenshotFullscreen));
  WertSchreiben(platform, "Straight Connections", BoolText(s.StraightConnections));
  WertSchreiben(platform, "Snap To Grid", BoolText(s.SnapToGrid));
  WertSchreiben(platform, "Disregard Colors", BoolText(s.DisregardColors));
  WertSchreiben(platform, "Show Decoded Strings", BoolText(s.ShowDecodedStrings));
  platform.MsgBox("Saved new default Colors, Fonts and Printer settings.", kTrellith,
                  MsgIcon::Information);
}

}  // namespace quorvel
