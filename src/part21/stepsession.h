// The state the diagram tool's loader and parser share with its main window: the long
// operation, the header fields, the instance table and the window state they change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/instancetable.h"
#include "part21/headerfields.h"
#include "part21/longoperation.h"
#include "platform/platform.h"
#include "platform/windowstate.h"

namespace quorvel {

inline constexpr const char* kTrellith = "Trellith";

// Calls from loading and parsing into the diagram and the settings. The defaults do nothing,
// so the loader and parser work before (and without) the rest of the program.
class SessionHooks {
 public:
  virtual ~SessionHooks() = default;
  virtual std::int32_t BoxCount() { return 0; }
  virtual void ClearDiagram() {}
  virtual void MachMaDefaultFonts() {}
  virtual void LetzteDateienMenü(const std::string& /*path*/) {}
  virtual void LoadDefaults() {}
  // Parser: the diagram's counts go to 0 before reading ...
  virtual void ResetDiagramCounts() {}
  // ... its box and link tables are sized to the instances after the first run ...
  virtual void SizeDiagramTables(std::int32_t /*instanceCount*/) {}
  // ... and the label arrays at the end.
  virtual void SizeLabelArrays() {}
};

struct StepSession {
  StepSession(Platform& p, WindowState& w) : platform(p), window(w) {}

  Platform& platform;
  WindowState& window;
  SessionHooks defaultHooks;
  SessionHooks* hooks = &defaultHooks;  // never null

  LongOperation op;
  HeaderFields header;
  InstanceTable table;
  // True only while the table holds a complete parse; an aborted parse leaves it false.
  bool tableComplete = false;

  // File dialogs start in the folder of the file last opened or saved (Part 21 file or
  // diagram), or else in the current directory.
  std::string DialogFolder() const {
    return workFolder.empty() ? platform.CurrentDirectory() : workFolder;
  }
  void RememberFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty()) workFolder = folder;
  }

 private:
  std::string workFolder;
};

}  // namespace quorvel
