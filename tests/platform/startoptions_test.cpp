// The command line before any window: the toolkit's options passed over, the display found.
#include "platform/startoptions.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvel {
namespace {

using Args = std::vector<std::string>;

// Each pair gives the arguments as typed and what must be left for the program. An option with a
// value takes the next argument with it, a flag such as -reverse goes alone, and unknown options
// stay. A closing -platform without its value leaves an empty list.
TEST(StartOptions, ToolkitOptionsAndTheirValuesAreLeftOut) {
  const std::pair<Args, Args> cases[] = {
      {{"a.stp"}, {"a.stp"}},
      {{"-platform", "offscreen", "a.stp"}, {"a.stp"}},
      {{"--platform", "xcb", "-reverse", "a.stp"}, {"a.stp"}},
      {{"-style=fusion", "--version"}, {"--version"}},
      {{"--bogus", "-stylesheet", "x.qss"}, {"--bogus"}},
      {{"-platform"}, {}},
      {{"-"}, {"-"}},
  };
  // The failure text prints args[0], so an input list needs at least one entry.
  for (const auto& [args, own] : cases) EXPECT_EQ(ProgramArguments(args), own) << args[0];
}

TEST(StartOptions, DisplayFromTheEnvironmentOrTheCommandLine) {
  std::map<std::string, std::string> env;
  // Like getenv, an unset name gives null while a variable set to nothing gives an empty string;
  // neither counts as a display.
  auto lookup = [&](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  EXPECT_FALSE(DisplayAvailable({"a.stp"}, lookup));
  EXPECT_TRUE(DisplayAvailable({"-platform", "offscreen"}, lookup));
  env["DISPLAY"] = "";
  EXPECT_FALSE(DisplayAvailable({}, lookup));
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    env = {{name, ":1"}};
    EXPECT_TRUE(DisplayAvailable({}, lookup)) << name;
  }
  EXPECT_EQ(NoDisplayText("Parvane", "parvane a.stp").substr(0, 51),
            "Parvane is a desktop program and needs a display, b");
}

}  // namespace
}  // namespace quorvel
