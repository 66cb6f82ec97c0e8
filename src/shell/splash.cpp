/*
 * Builds the version lines of the splash and about windows and turns a start-up problem code into
 * a message box.
 */
#include "shell/splash.h"

#include "part21/stepsession.h"
#include "shell/frmhaupt.h"

namespace quorvel {

std::string SplashVersionText() {
  return std::string("Version ") + kProgramVersion + " Revision " + kProgramRevision;
}

void ShowFehler(Platform& platform, std::int16_t code, const std::string& detail) {
  if (code == kLabelDatabaseProblem)
    platform.MsgBox(
        std::string(kLabelDatabaseProblemText) + (detail.empty() ? "" : "\n\n" + detail), kTrellith,
        MsgIcon::Exclamation);
}

std::string AboutVersionText() { return std::string("Version ") + kProgramVersion; }

}  // namespace quorvel
