// The diagram tool's own file (".trl"): the header fields, switches, colours, fonts and graphic
// settings, the whole instance table and the box, label and link tables, one value per line.
// SaveDiagramFile and LoadDiagramFile are the menu commands; the file is written and read here,
// section by section, through one list of the sections (diagramfile.cpp, kSections).
#pragma once

#include <cstdint>
#include <string>

#include "diagram/diagram.h"
#include "part21/stepsession.h"
#include "platform/platform.h"
#include "settings/usersettings.h"

namespace quorvel {

inline constexpr const char* kDiagramFileFilter = "*.trl (Trellith)|*.TRL|*.* (All Files)|*.*";
// The version written for a table of up to kLargestTableOfVersion12 instances, as readers of
// every version take it.
inline constexpr const char* kDiagramFileVersion = "1.2";
// The version written for a larger table, in the same line forms: a reader that holds at most
// kLargestTableOfVersion12 instances stops at the version line with its message.
inline constexpr const char* kLargeTableVersion = "1.3";
inline constexpr std::int32_t kLargestTableOfVersion12 = kMaxInstances16Bit;

// The name offered when saving, from the Part 21 file's name; empty when there is none.
std::string DefaultDiagramFileName(const std::string& currentFileName);

class DiagramFile {
 public:
  DiagramFile(Platform& platform, StepSession& session, UserSettings& settings, Diagram& diagram);

  // Asks for a name and writes the file.
  // True when the diagram was written (not when the dialog was cancelled or the save failed).
  bool SaveDiagramFile();
  // Writes the file without asking: the text goes to a temporary file beside it that replaces
  // the target only when complete. False (after a message) when it cannot be written, when the
  // target is the Part 21 file read (or its line-feed copy, or a link to either), or when the
  // user cancelled.
  bool WriteDiagramFile(const std::string& path);
  // Reads a diagram file (asks for one when path is empty); true when it was read completely.
  bool LoadDiagramFile(std::string path);

  // The file's text for the present state.
  std::string DiagramFileText();

 private:
  struct Reading;
  struct Writing;
  // One section of the file: the line that opens it (none for the settings, which follow the
  // header fields), the section a read error names, and its reader and writer.
  struct Section {
    const char* line;
    const char* name;
    bool sinceVersion12;  // a version "1.1" file ends after the instances
    void (DiagramFile::*read)(Reading&);
    void (DiagramFile::*write)(Writing&);
  };
  static const Section kSections[];

  void WriteSections(Writing& out);
  void ReadHeader(Reading& in);
  void WriteHeader(Writing& out);
  void ReadSettings(Reading& in);
  void WriteSettings(Writing& out);
  void ReadInstances(Reading& in);
  void WriteInstances(Writing& out);
  void ReadBoxes(Reading& in);
  void WriteBoxes(Writing& out);
  void ReadLabels(Reading& in);
  void WriteLabels(Writing& out);
  void ReadLinks(Reading& in);
  void WriteLinks(Writing& out);

  // The window back at rest with no table and no diagram, after a failed or cancelled load.
  void NothingLoaded();
  void Progress(double percent);

  Platform& platform_;
  StepSession& session_;
  UserSettings& settings_;
  Diagram& diagram_;
};

}  // namespace quorvel
