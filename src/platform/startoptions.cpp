/*
 * Sorts command-line arguments by one table of toolkit options. FindToolkitOption matches an
 * argument against it and reports whether a value was attached with an equals sign.
 * ProgramArguments uses that to drop options with their values, and DisplayAvailable to find a
 * platform choice when the environment names no display.
 */
#include "platform/startoptions.h"

namespace quorvel {

namespace {

// The options every program of the toolkit takes, with whether a value follows them.
struct ToolkitOption {
  const char* name;
  bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"qmljsdebugger", true},   {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"dialogs", true},
    {"fontengine", true},      {"name", true},
    {"title", true},           {"visual", true},
    {"ncols", true},           {"cmap", false},
};

// The toolkit's option that arg names ("-name", "--name" or "-name=value"), or null.
const ToolkitOption* FindToolkitOption(const std::string& arg, bool& valueAttached) {
  // valueAttached is not written on this path, so callers set it to false beforehand.
  if (!IsOption(arg)) return nullptr;
  // "--style=fusion" becomes "style=fusion", is cut at the equals sign to "style", and
  // valueAttached turns true.
  std::string name = arg.substr(arg.compare(0, 2, "--") == 0 ? 2 : 1);
  const std::size_t equals = name.find('=');
  valueAttached = equals != std::string::npos;
  if (valueAttached) name.resize(equals);
  for (const ToolkitOption& option : kToolkitOptions)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

// A lone "-" is not an option, so ProgramArguments keeps it.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

std::vector<std::string> ProgramArguments(const std::vector<std::string>& args) {
  std::vector<std::string> own;
  for (std::size_t i = 0; i < args.size(); ++i) {
    bool valueAttached = false;
    const ToolkitOption* option = FindToolkitOption(args[i], valueAttached);
    if (!option) {
      own.push_back(args[i]);
      continue;
    }
    // For "-platform offscreen" this skips "offscreen"; "-platform=offscreen" is one argument, so
    // the next one must stay. With the value missing at the end, the index passes the size and the
    // loop ends.
    if (option->takesValue && !valueAttached) ++i;  // its value goes with it
  }
  return own;
}

bool DisplayAvailable(const std::vector<std::string>& args,
                      const std::function<const char*(const char*)>& lookup) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = lookup(variable);
    // A variable set to an empty string counts as unset.
    if (value && *value) return true;
  }
  for (const std::string& arg : args) {
    bool valueAttached = false;
    const ToolkitOption* option = FindToolkitOption(arg, valueAttached);
    if (option && std::string(option->name) == "platform") return true;
  }
  return false;
}

std::string NoDisplayText(const std::string& program, const std::string& example) {
  return program +
         " is a desktop program and needs a display, but none was found (DISPLAY is not set).\n"
         "On a machine without a screen, run it on a virtual display, for example:\n"
         "  xvfb-run -a -s '-screen 0 1600x1000x24' " +
         example + "\n";
}

}  // namespace quorvel
