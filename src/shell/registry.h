// Access to the per-user settings store under Software\Quorvel, shared by both programs.
// Every access ignores errors: a value that cannot be read reads as empty.
#pragma once

#include <string>

#include "platform/platform.h"

namespace quorvel {

inline constexpr const char* kHKeyCurrentUser = "HKEY_CURRENT_USER";
inline constexpr const char* kProgramKey = "Software\\Quorvel";

// Reads a value of the given key; only the program's own key is kept by this store, any other
// key reads as empty. A missing value reads as empty.
std::string LiesRegistryDaten(Platform& platform, const std::string& root,
                              const std::string& subKey, const std::string& valueName);
void SchreibeRegistryDaten(Platform& platform, const std::string& root, const std::string& subKey,
                           const std::string& valueName, const std::string& value);

std::string WertLesen(Platform& platform, const std::string& name);
void WertSchreiben(Platform& platform, const std::string& name, const std::string& text);

}  // namespace quorvel
