/*
 * Keeps the state behind a tip window: a list of tips, the number of the one on show and a switch
 * for showing tips at start-up. Form_Load has to run first; it reads the switch from the settings,
 * copies the built-in table into the list and makes the first random pick. From then on each pick
 * changes only the number, and the text is looked up from it on request. The switch is written
 * back the moment it is clicked, so closing the window has nothing to save.
 */
#include "shell/tipoftheday.h"

#include <cmath>

#include "shell/registry.h"
#include "shell/settingstext.h"

namespace quorvel {

// Built on the first call and kept until the program ends, so the reference handed out stays
// valid. The random pick works from the size of the list, so a tip added here takes part without
// any other change.
const std::vector<std::string>& TipTable() {
  static const std::vector<std::string> tips = {
      "... that you can move the currently active item in the diagram with the arrow keys? Keep "
      "the Shift key pressed in addition to fine-scale the movement.",
      "... that you can resize the currently active item in the diagram with the arrow keys "
      "while keeping the Control key pressed? Keep the Shift key pressed in addition to "
      "fine-scale the movement.",
      "... that there are to ways to copy the current diagram to the clipboard? Configurablein "
      "the settings menu, you can either capture the complete visible area, or manually drag a "
      "box around the area to be captured.",
      "... that attribute names ('name', 'id', 'items',...) can be added automatically when the "
      "respective items are added to the diagram? Choose \"Auto-add Labels\" in the Settings "
      "menu to enable the Label Database.",
      "... that you can match the design of the diagram with regard to colors and fonts exactly "
      "to any presentation or document you want to use it in? Simply use the respective options "
      "in the Settings menu.",
      "... that after parsing a STEP file, it is very usefule to save the parsed file as an "
      "empty diagram? This provides a good starting point for any work based on the file "
      "without the need to re-parse it every time.",
      "... that it is a good idea to check the program's homepage from time to time to see if "
      "there are any updates, patches, or even new versions? You will find a link in the "
      "Trellith menu.",
      "... that there are keyboard shortcuts for adding and removing items to and from the "
      "diagram? Shift+Enter adds the item currently selected in the list of entities, while "
      "Delete or Backspace removes the active element.",
      "... that you can easily add any attribute values or entities related by or relating to "
      "the currently active item through its context menu? Simply right-click on the selected "
      "item.",
      "... the name of the TWAIN interface is the abbreviation for \"Tool Without Any "
      "Interesting Name\"?",
      "... that there are 10 kinds of people? Those who understand binary, and those who don't.",
      "... that according  to an old English system of time units, a moment is considered tobe "
      "one and a half minutes?",
      "... that the attribute names the Label Database needs are easiest to find in the EXPRESS "
      "schema of your application protocol? An EXPRESS browser such as the Quorvel Schema "
      "Viewer (https://www.quorvel.example/tools/) lists the attributes of every entity in their "
      "order.",
      "... that you can have a black-on-white printout of the current diagram regardless of the "
      "actual color settings? Simply choose \"Disregard Color Settings\" from the printer "
      "options in the Settings menu.",
      "... That the most common street name in the United States is Second Street? First Street "
      "isn't first because many times the designation is replaced with the name Main Street.",
      "... that it is illegal to hunt camels in the state of Arizona?",
      "... that you can manipulate the shape of the links connecting the entities through the "
      "entities' context menu? Simply right-click on the active item in the diagram.",
      "... the \"Advanced Settings\" in the Settings menu give you detailed control over the "
      "graphical appearance of the diagram? These settings will be saved individually with "
      "each diagram.",
      "... that the Trellith tool works without any EXPRESS schema? All you need is a STEP Part "
      "21 one, and any Application Protocol is supported.",
      "... that a cinema projector shows 24 pictures a second, but flashes each of them two or "
      "three times, so that the film does not flicker?",
  };
  return tips;
}

// Reads nothing yet: until Form_Load runs the list is empty and index is 0. The platform is held
// by reference and must outlive this object.
TipOfTheDay::TipOfTheDay(Platform& platform, std::function<double()> random)
    : platform_(platform), random_(std::move(random)) {}

void TipOfTheDay::Form_Load() {
  // A setting that does not parse as a truth value counts as off.
  showAtStartup = ParseBool(WertLesen(platform_, "ShowTips")).value_or(false);
  LoadTips();
}

void TipOfTheDay::LoadTips() {
  // Copies the table behind whatever the list already holds. A second call would leave each tip in
  // it twice, which keeps the chances equal.
  tips.insert(tips.end(), TipTable().begin(), TipTable().end());
  PickRandomTip();
}

void TipOfTheDay::PickRandomTip() {
  const auto n = static_cast<double>(tips.size());
  // Maps [0, 1) to 1..n. With 20 tips, 0 gives 1, 0.5 gives floor(11) = 11 and 0.999 gives
  // floor(20.98) = 20. With an empty list the result 1 is cut to 0 below, which stands for no tip.
  index = static_cast<int>(std::floor(random_() * n + 1));
  // A generator that reaches 1 must not pick past the last tip.
  if (index > static_cast<int>(tips.size())) index = static_cast<int>(tips.size());
}

std::string TipOfTheDay::DisplayCurrentTip() const {
  // index is a public field, so it is checked against the list here before it is used; 0 also
  // covers the time before the first pick.
  if (index < 1 || index > static_cast<int>(tips.size())) return {};
  return tips[static_cast<std::size_t>(index - 1)];
}

void TipOfTheDay::chkLoadTipsAtStartup_Click(bool checked) {
  // Writes the words "True" and "False", the text that Form_Load later hands to ParseBool.
  showAtStartup = checked;
  WertSchreiben(platform_, "ShowTips", checked ? "True" : "False");
}

}  // namespace quorvel
