// What both programs check on their command line before any window exists: which arguments are
// the windowing toolkit's own (they are passed on untouched), and whether there is a display to
// show windows on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// The arguments meant for the program itself: the toolkit's own options ("-platform offscreen",
// "-style=fusion", ...) and their values are left out.
std::vector<std::string> ProgramArguments(const std::vector<std::string>& args);

// True when the argument is an option ("-x", "--xy"), not a file name.
bool IsOption(const std::string& arg);

// Whether windows can be shown: the environment names a display (X11 or Wayland) or a platform,
// or the command line chooses a platform. lookup reads an environment variable (null if unset).
bool DisplayAvailable(const std::vector<std::string>& args,
                      const std::function<const char*(const char*)>& lookup);

// What a program says when started without a display; example is a command that works anyway.
std::string NoDisplayText(const std::string& program, const std::string& example);

}  // namespace quorvel
