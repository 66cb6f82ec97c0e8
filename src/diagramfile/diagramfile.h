// The diagram tool's own file (".trl"): the header fields, switches, colours, fonts and graphic
// settings, the whole instance table and the box, label and link tables, one value per line.
// SaveDiagramFile and LoadDiagramFile are the menu commands; the text is made and read here.
#pragma once

#include <cstdint>
#include <string>

#include "diagram/diagram.h"
#include "part21/stepsession.h"
#include "platform/platform.h"
#include "settings/usersettings.h"

namespace quorvel {

inline constexpr const char* kDiagramFileFilter = "*.trl (Trellith)|*.TRL|*.* (All Files)|*.*";
inline constexpr const char* kDiagramFileVersion = "1.2";

// The name offered when saving, from the Part 21 file's name; empty when there is none.
std::string DefaultDiagramFileName(const std::string& currentFileName);

class DiagramFile {
 public:
  DiagramFile(Platform& platform, StepSession& session, UserSettings& settings, Diagram& diagram);

  // Asks for a name and writes the file.
  void SaveDiagramFile();
  // Writes the file without asking: the text goes to a temporary file beside it that replaces
  // the target only when complete. False (after a message) when it cannot be written.
  bool WriteDiagramFile(const std::string& path);
  // Reads a diagram file (asks for one when path is empty); true when it was read completely.
  bool LoadDiagramFile(std::string path);

  // The file's text for the present state.
  std::string DiagramFileText();

 private:
  void Progress(double percent);

  Platform& platform_;
  StepSession& session_;
  UserSettings& settings_;
  Diagram& diagram_;
};

}  // namespace quorvel
