/*
 * Converts one input into a diagram file by driving the main window's own objects with a view that
 * does nothing. Default settings are loaded first, then the input by its kind, and the output is
 * written last, so a failed load returns before the output is written.
 */
#include "shell/savetrl.h"

#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "shell/commandline.h"
#include "shell/frmhaupt.h"
#include "shell/settingsstore.h"

namespace quorvel {

int SaveTrlCommand(Platform& platform, const std::string& input, const std::string& output) {
  // Declared before program, so it is destroyed after it.
  ShellView noWindows;
  frmHaupt program(platform, noWindows);
  LoadDefaults(platform, program.settings, program.window);
  const std::string path = AbsolutePath(input, platform.CurrentDirectory());
  // The kind decides the loader: a diagram file is read into diagramFile, a Part 21 file is loaded
  // and parsed into the session. Both paths end in the same write below.
  switch (ClassifyStartFile(path)) {
    case StartFileKind::DiagramFile:
      if (!program.diagramFile.LoadDiagramFile(path)) return 1;
      break;
    case StartFileKind::StepFile:
      if (!LoadAndParseStepFile(program.session, path)) return 1;
      break;
    case StartFileKind::None:
      platform.MsgBox(
          "The input must be a Part 21 file (.stp, .step, .p21, .ifc, .dos) or a "
          "diagram file (.trl).",
          kTrellith, MsgIcon::Critical);
      return 1;
  }
  return program.diagramFile.WriteDiagramFile(output) ? 0 : 1;
}

}  // namespace quorvel
