// The colours of a print: for the duration of the print command the diagram is shown without the
// active item's highlight and, when colours are to be disregarded, black on white. Apply saves
// what it changes; Restore puts it back.
#pragma once

#include <cstdint>
#include <vector>

#include "diagram/diagram.h"
#include "settings/usersettings.h"

namespace quorvel {

class PrintColors {
 public:
  void Apply(Diagram& diagram, UserSettings& settings);
  void Restore(Diagram& diagram, UserSettings& settings) const;

 private:
  bool disregarded_ = false;
  std::int32_t active_ = 0;
  std::int32_t fore_ = 0;
  std::int32_t back_ = 0;
  std::vector<std::int32_t> boxes_;  // BoxForeColor(1..BoxCount)
  std::vector<std::int32_t> labels_;
};

}  // namespace quorvel
