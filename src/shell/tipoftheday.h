// The tip-of-the-day window frmTip as state: the built-in tips, the tip shown, the random choice
// of the next one and the switch "Show Tips at Startup". The window draws it (shell/ui).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quorvel {

// The 20 tips in their order.
const std::vector<std::string>& TipTable();

class TipOfTheDay {
 public:
  // random gives numbers in [0, 1); the window seeds it from the clock.
  TipOfTheDay(Platform& platform, std::function<double()> random);

  // On load: the check box from the setting "ShowTips", then LoadTips.
  void Form_Load();
  // Appends the tips of the table to the list and picks one of them.
  void LoadTips();
  // Any tip of the list with equal chance, the one shown included.
  void PickRandomTip();
  // The text of the tip shown (lblTipText); empty when the list is empty.
  std::string DisplayCurrentTip() const;

  void cmdNextTip_Click() { PickRandomTip(); }
  // Writes "ShowTips" at once.
  void chkLoadTipsAtStartup_Click(bool checked);

  std::vector<std::string> tips;  // 1-based in the window's terms: tip n is tips[n - 1]
  int index = 0;                  // the tip shown, 0 = none
  bool showAtStartup = false;     // chkLoadTipsAtStartup

 private:
  Platform& platform_;
  std::function<double()> random_;
};

}  // namespace quorvel
