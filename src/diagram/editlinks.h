// The link dialog frmEditLinks without its widgets: the links of one box with the text of the
// box at the other end, and the route kind and line style of the selected one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/diagram.h"

namespace quorvel {

class EditLinks {
 public:
  // Opens on the links of the box, in link-table order, outgoing and incoming mixed.
  EditLinks(Diagram& diagram, std::int32_t sourceBox);

  void cmbTarget_Click(int entry);
  void optDotted_Click() { workingStyle = 2; }
  void optSolid_Click() { workingStyle = 0; }
  void optWeg_Click(std::int16_t shape) { workingShape = shape; }
  // Only the link selected now takes the working values.
  void cmdApply_Click();

  std::int32_t LinkSourceBox = 0;
  std::string lblLinkSource;
  std::vector<std::string> targets;  // cmbTarget
  std::vector<std::int32_t> links;   // the link of each entry
  int selected = -1;
  std::int16_t workingShape = 0;
  float workingStyle = 0;

 private:
  Diagram& diagram_;
};

}  // namespace quorvel
