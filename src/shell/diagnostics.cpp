/*
 * Collects the figures of the running program as lines of text and joins them. The head lines come
 * from DiagnosticHeadLines; the counts are read from the instance table, the diagram and the label
 * database at the moment of the call, and nothing is changed.
 */
#include "shell/diagnostics.h"

#include "shell/frmhaupt.h"

namespace quorvel {

std::string DiagnosticText(const frmHaupt& program, const ScreenFacts& screen) {
  std::vector<std::string> lines = DiagnosticHeadLines(
      "Trellith", kProgramVersion, kProgramRevision, screen.widthPx, screen.heightPx,
      screen.twipsPerPixelX, screen.twipsPerPixelY, screen.system);
  const Diagram& d = program.diagram;
  lines.push_back(kDiagnosticRule);
  lines.push_back("Entities in STEP File: " + std::to_string(program.session.table.InstanceCount));
  lines.push_back("Items placed in current Diagram:");
  lines.push_back("     - Entities / Attributes: " + std::to_string(d.BoxCount()));
  lines.push_back("     - Labels: " + std::to_string(d.LabelCount()));
  lines.push_back("     - Links: " + std::to_string(d.LinkCount()));
  // ActiveIsBox tells which of the two active indices counts; the other one is not shown.
  lines.push_back(d.ActiveIsBox ? "Active item: Entity/Attribute #" + std::to_string(d.ActiveBox)
                                : "Active item: Label #" + std::to_string(d.ActiveLabel));
  lines.push_back(kDiagnosticRule);
  lines.push_back("Entries in Label Database: " + std::to_string(program.LabelDatabaseCount()));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace quorvel
