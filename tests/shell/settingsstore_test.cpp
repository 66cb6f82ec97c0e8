// The settings store of the diagram tool: creating missing values, reading, saving, text forms.
#include "shell/settingsstore.h"

#include <gtest/gtest.h>

#include "shell/settingstext.h"
#include "support/fakeplatform.h"

namespace quorvel {
namespace {

using testing::FakePlatform;

// The complete store after a first start, shared by the tests below as a starting point or as the
// expected result. Whole maps are compared, so a value newly created by RegistryChecken needs a
// row here too. Switches are stored as "True" or "False" and colours as decimal numbers.
const std::map<std::string, std::string> kFirstStartValues = {
    {"AlwaysDefaultPrinter", "False"},
    {"AutoLabel", "True"},
    {"ColorActive", "12648447"},
    {"ColorBack", "16777215"},
    {"ColorFore", "0"},
    {"DiagramDir", "/home/eng/work"},
    {"FitImageToPage", "False"},
    {"FontEntity.Bold", "False"},
    {"FontEntity.Italic", "False"},
    {"FontEntity.Name", "Arial"},
    {"FontEntity.Size", "9"},
    {"FontEntity.Strikethrough", "False"},
    {"FontEntity.Underline", "False"},
    {"FontLabel.Bold", "False"},
    {"FontLabel.Italic", "False"},
    {"FontLabel.Name", "Arial"},
    {"FontLabel.Size", "8"},
    {"FontLabel.Strikethrough", "False"},
    {"FontLabel.Underline", "False"},
    {"Last File 1", ""},
    {"Last File 2", ""},
    {"Last File 3", ""},
    {"Last File 4", ""},
    {"Screenshot Fullscreen", "False"},
    {"ShowTips", "True"},
    {"Snap To Grid", "True"},
    {"Straight Connections", "False"},
    {"Disregard Colors", "False"},
    {"Show Decoded Strings", "True"},
};

// Starts from an empty store. DiagramDir is taken from the running settings, whereas ColorBack
// must come out as 16777215 although the settings hold 255.
TEST(RegistryChecken, FirstStartCreatesEveryValueAtItsDefault) {
  FakePlatform platform;
  UserSettings settings;
  settings.DiagramDir = "/home/eng/work";
  // The colours are written from their constants, not from the running settings.
  settings.ColorBack = 255;
  RegistryChecken(platform, settings);
  EXPECT_EQ(platform.settings, kFirstStartValues);
}

// One value is missing and two differ from their defaults. Only the missing one may be written;
// the changed ones and the stored DiagramDir must survive, even though the settings now name
// another folder.
TEST(RegistryChecken, AddsOnlyTheMissingValues) {
  FakePlatform platform;
  platform.settings = kFirstStartValues;
  platform.settings.erase("Disregard Colors");
  platform.settings["AutoLabel"] = "False";
  platform.settings["Last File 1"] = "/data/a.stp";
  // The map is filled directly, so the fake has to be told separately that the key exists.
  platform.keyExists = true;
  // Copied before the call, so the expected map holds the altered values and lacks only the erased
  // one.
  auto expected = platform.settings;
  expected["Disregard Colors"] = "False";

  UserSettings settings;
  settings.DiagramDir = "/elsewhere";
  RegistryChecken(platform, settings);
  EXPECT_EQ(platform.settings, expected);
}

// The values overridden here all differ from kFirstStartValues, so a switch that ignored the store
// and showed its first-start state would be noticed.
TEST(LoadDefaults, ReadsTheStoreAndShowsTheSwitches) {
  FakePlatform platform;
  platform.settings = kFirstStartValues;
  platform.settings["Straight Connections"] = "True";
  platform.settings["AutoLabel"] = "False";
  platform.settings["Snap To Grid"] = "False";
  platform.settings["FitImageToPage"] = "True";
  platform.settings["Screenshot Fullscreen"] = "True";
  platform.settings["ColorFore"] = "255";
  platform.settings["FontLabel.Size"] = "10.5";
  platform.settings["FontLabel.Name"] = "Liberation Sans";
  platform.settings["FontEntity.Bold"] = "True";
  platform.settings["Show Decoded Strings"] = "False";

  UserSettings s;
  WindowState w;
  LoadDefaults(platform, s, w);

  EXPECT_TRUE(s.StraightConnections);
  EXPECT_FALSE(s.AutoLabel);
  EXPECT_FALSE(s.SnapToGrid);
  EXPECT_TRUE(s.FitImageToPage);
  EXPECT_EQ(s.ColorFore, 255);
  EXPECT_EQ(s.ColorActive, 12648447);
  EXPECT_DOUBLE_EQ(s.FontLabel.Size, 10.5);
  EXPECT_EQ(s.FontLabel.Name, "Liberation Sans");
  EXPECT_TRUE(s.FontEntity.Bold);
  EXPECT_FALSE(s.ShowDecodedStrings);

  EXPECT_FALSE(w.Control("mnuEckig").checked);  // checked means perpendicular
  // The Connect panel has a word for either state, while the Autolabel and Grid panels are simply
  // blank when their switch is off.
  EXPECT_EQ(w.panels["Connect"], "Straight");
  EXPECT_FALSE(w.Control("mnuLabels").checked);
  EXPECT_EQ(w.panels["Autolabel"], "");
  EXPECT_FALSE(w.Control("mnuGrid").checked);
  EXPECT_EQ(w.panels["Grid"], "");
  EXPECT_TRUE(w.Control("mnuFitToPage").checked);
  EXPECT_FALSE(w.Control("mnuDefaultPrinter").checked);
  EXPECT_TRUE(w.Control("mnuFullscreen").checked);
  EXPECT_FALSE(w.Control("mnuDecoded").checked);
  // The tooltip follows the full-screen switch: on, the whole diagram is copied; off, as in the
  // next test, an area has to be selected first.
  EXPECT_EQ(w.Button("Snapshot").tooltip, "Copy the Diagram to the Clipboard");
}

// Counterpart of the test above with the first-start values left alone, so that both states of
// these switches are covered.
TEST(LoadDefaults, DefaultsShowPerpendicularGridAndAutoLabel) {
  FakePlatform platform;
  platform.settings = kFirstStartValues;
  UserSettings s;
  WindowState w;
  LoadDefaults(platform, s, w);
  EXPECT_TRUE(w.Control("mnuEckig").checked);
  EXPECT_EQ(w.panels["Connect"], "Perpendicular");
  EXPECT_EQ(w.panels["Autolabel"], "Auto-Label");
  EXPECT_EQ(w.panels["Grid"], "Grid");
  EXPECT_TRUE(w.Control("mnuDecoded").checked);
  EXPECT_EQ(w.Button("Snapshot").tooltip, "Select an area to be copied to the Clipboard");
}

// Hand-edited or damaged values must not stop the program: the setting keeps its value.
TEST(LoadDefaults, UnreadableValuesKeepTheCurrentSetting) {
  // Each value fails in its own way: empty or wordy switches, a negative colour, a colour with a
  // fraction, a font size of zero, a size that is no number and an empty font name.
  FakePlatform platform;
  platform.settings = {{"AutoLabel", ""},        {"Snap To Grid", "yes please"},
                       {"ColorBack", "-5"},      {"ColorFore", "12.5"},
                       {"FontEntity.Size", "0"}, {"FontLabel.Size", "big"},
                       {"FontEntity.Name", ""}};
  UserSettings s;
  WindowState w;
  LoadDefaults(platform, s, w);
  // A fresh object supplies the values that s held before loading, so these checks need no change
  // when a built-in default does.
  UserSettings defaults;
  EXPECT_EQ(s.AutoLabel, defaults.AutoLabel);
  EXPECT_EQ(s.SnapToGrid, defaults.SnapToGrid);
  EXPECT_EQ(s.ColorBack, defaults.ColorBack);
  EXPECT_EQ(s.ColorFore, defaults.ColorFore);
  EXPECT_DOUBLE_EQ(s.FontEntity.Size, 9);
  EXPECT_DOUBLE_EQ(s.FontLabel.Size, 8);
  EXPECT_EQ(s.FontEntity.Name, "Arial");
}

// Saving covers only part of the store. The folder, the recent files and ShowTips are left out,
// and because the store starts empty, a value written by mistake would appear as an extra entry.
TEST(SaveDefaults, WritesColoursFontsAndSwitchesThenConfirms) {
  FakePlatform platform;
  UserSettings s;
  s.AutoLabel = false;
  s.ColorBack = 0xC0C0C0;
  // The two flags set to true are Bold and Strikethrough, as the expected values below show. The
  // size has more digits than the stored text keeps.
  s.FontEntity = {"Liberation Serif", 10.123456, true, false, true, false};
  s.DiagramDir = "/not/written";
  s.RecentFiles[0] = "/not/written.stp";
  SaveDefaults(platform, s);

  std::map<std::string, std::string> expected = kFirstStartValues;
  for (const char* name :
       {"DiagramDir", "Last File 1", "Last File 2", "Last File 3", "Last File 4", "ShowTips"})
    expected.erase(name);
  expected["AutoLabel"] = "False";
  // 0xC0C0C0 in decimal: 192 * 65536 + 192 * 256 + 192 = 12632256.
  expected["ColorBack"] = "12632256";
  expected["ColorActive"] = "12648447";
  expected["FontEntity.Name"] = "Liberation Serif";
  expected["FontEntity.Size"] = "10.1235";
  expected["FontEntity.Bold"] = "True";
  expected["FontEntity.Strikethrough"] = "True";
  EXPECT_EQ(platform.settings, expected);

  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Saved new default Colors, Fonts and Printer settings.");
  EXPECT_EQ(platform.messages[0].title, "Trellith");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);

  // What was saved reads back the same.
  UserSettings back;
  // Reading back goes through the stored text, so the font size returns as 10.1235 and not as the
  // 10.123456 that was set.
  WindowState w;
  LoadDefaults(platform, back, w);
  EXPECT_FALSE(back.AutoLabel);
  EXPECT_EQ(back.ColorBack, s.ColorBack);
  EXPECT_EQ(back.FontEntity.Name, "Liberation Serif");
  EXPECT_DOUBLE_EQ(back.FontEntity.Size, 10.1235);
}

// Sizes are written with up to six significant digits and no trailing zeros. When reading, a
// decimal comma is accepted as well as a point.
TEST(SettingsText, FormsAndParsing) {
  EXPECT_EQ(FontSizeText(9), "9");
  EXPECT_EQ(FontSizeText(8.25), "8.25");
  EXPECT_EQ(FontSizeText(7.5), "7.5");
  EXPECT_EQ(FontSizeText(10.123456), "10.1235");
  EXPECT_EQ(ParseFontSize("8,25"), 8.25);
  EXPECT_EQ(ParseBool("True"), true);
  EXPECT_EQ(ParseBool("false"), false);
  EXPECT_EQ(ParseBool("-1"), true);  // numbers as older tools wrote them
  EXPECT_EQ(ParseBool(""), std::nullopt);
  EXPECT_EQ(ParseColor("16777215"), 16777215);
  // The largest colour is 0xFFFFFF, which is 16777215. One more no longer fits into 24 bits and
  // gives no value, so the caller can tell it from a real colour.
  EXPECT_EQ(ParseColor("16777216"), std::nullopt);
}

}  // namespace
}  // namespace quorvel
