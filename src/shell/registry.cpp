/*
 * Passes named text values between the program and the platform's settings, for one key only.
 * WertLesen and WertSchreiben fill in that key and go through the general functions, which check
 * root and subkey before they touch the platform.
 */
#include "shell/registry.h"

namespace quorvel {

namespace {
// Both parts must match exactly, including letter case.
bool IsProgramKey(const std::string& root, const std::string& subKey) {
  return root == kHKeyCurrentUser && subKey == kProgramKey;
}
}  // namespace

std::string LiesRegistryDaten(Platform& platform, const std::string& root,
                              const std::string& subKey, const std::string& valueName) {
  if (!IsProgramKey(root, subKey)) return {};
  // A missing value and a stored empty one give the same result here; a caller that must tell them
  // apart has to ask the platform itself.
  std::string value = platform.ReadSetting(valueName).value_or(std::string());
  // A text value ends at its first NUL character.
  if (auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return value;
}

void SchreibeRegistryDaten(Platform& platform, const std::string& root, const std::string& subKey,
                           const std::string& valueName, const std::string& value) {
  // A write to another key is dropped without a message.
  if (!IsProgramKey(root, subKey)) return;
  platform.WriteSetting(valueName, value);
}

std::string WertLesen(Platform& platform, const std::string& name) {
  return LiesRegistryDaten(platform, kHKeyCurrentUser, kProgramKey, name);
}

void WertSchreiben(Platform& platform, const std::string& name, const std::string& text) {
  SchreibeRegistryDaten(platform, kHKeyCurrentUser, kProgramKey, name, text);
}

}  // namespace quorvel
