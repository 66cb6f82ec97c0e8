// The user's copy of a file installed with the programs (a manual): the programs open it from
// the user's data folder, where the first start puts it and a start after an update renews it.
#pragma once

#include <string>

#include "platform/platform.h"

namespace quorvel {

// Copies NAME from the installed data folder into folder when folder has no NAME or one of
// another size or an older one; nothing when the installed file is not there. False when a
// copy was due and could not be written (the earlier copy, if any, stays).
bool RenewInstalledCopy(Platform& platform, const std::string& folder, const std::string& name);

// What the Homepage entries and the logo open: the web page of the setting "Homepage" when one
// is configured, else the manual at manualPath when it is there, else the project's README
// installed with the programs; empty when there is none of them.
std::string HomepageTarget(Platform& platform, const std::string& manualPath);

}  // namespace quorvel
