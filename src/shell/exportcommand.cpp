/*
 * Loads a diagram file into a program object that has a plain ShellView, then exports it; a failed
 * load returns 1 before any export is tried.
 */
#include "shell/exportcommand.h"

#include "shell/commandline.h"
#include "shell/frmhaupt.h"

namespace quorvel {

int ExportCommand(Platform& platform, OutputDevices& devices, const std::string& input,
                  const std::string& output) {
  ShellView noWindows;
  frmHaupt program(platform, noWindows);
  program.output.Devices = &devices;
  if (!program.diagramFile.LoadDiagramFile(AbsolutePath(input, platform.CurrentDirectory())))
    return 1;
  return program.output.ExportDiagram(AbsolutePath(output, platform.CurrentDirectory())) ? 0 : 1;
}

}  // namespace quorvel
