// The diagram tool's side of the settings store: the start-up check that creates missing values,
// reading and saving the default settings and showing the switches in the menus and status bar.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/windowstate.h"
#include "settings/usersettings.h"

namespace quorvel {

// Every value name the diagram tool keeps in the store, in the order of the check.
const std::vector<std::string>& SettingValueNames();

// Makes sure every value exists; a missing one is written from the current settings (the
// colours from their constant defaults), "ShowTips" as "True".
void RegistryChecken(Platform& platform, const UserSettings& settings);

// Reads the twelve font values into FontEntity and FontLabel.
void MachMaDefaultFonts(Platform& platform, UserSettings& settings);

// Reads the switches, colours and fonts and shows them: check marks, status panels.
// A value that is missing or not readable keeps the setting as it is.
void LoadDefaults(Platform& platform, UserSettings& settings, WindowState& window);

// Writes colours, fonts and switches (not the folder, the recent files or "ShowTips") and
// confirms it to the user.
void SaveDefaults(Platform& platform, const UserSettings& settings);

// The display of the switches: check marks of their menu entries and the status panels
// "Connect", "Autolabel" and "Grid", and the tooltip of the snapshot button.
void ShowSettingSwitches(const UserSettings& settings, WindowState& window);
std::string SnapshotTooltip(bool fullscreen);

}  // namespace quorvel
