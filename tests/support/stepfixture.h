// A diagram-tool session on the fake platform with a temporary folder for its files.
#pragma once

#include <string>

#include "part21/stepsession.h"
#include "support/fakeplatform.h"
#include "support/tempfiles.h"

namespace quorvel::testing {

// Records the calls the loader and parser make into the rest of the program.
struct RecordingHooks : SessionHooks {
  std::int32_t boxes = 0;
  int clearDiagram = 0, defaultFonts = 0, loadDefaults = 0;
  std::vector<std::string> recentFiles;
  std::int32_t sizedTables = -1;
  std::int32_t BoxCount() override { return boxes; }
  void ClearDiagram() override { ++clearDiagram, boxes = 0; }
  void MachMaDefaultFonts() override { ++defaultFonts; }
  void LetzteDateienMenü(const std::string& path) override { recentFiles.push_back(path); }
  void LoadDefaults() override { ++loadDefaults; }
  void SizeDiagramTables(std::int32_t n) override { sizedTables = n; }
};

struct StepFixture {
  StepFixture() { session.hooks = &hooks; }

  // Presses Cancel at the given DoEvents call; every read of the clock moves it a time slice on.
  void CancelAtEvent(int n) {
    platform.tickStep = 50;
    platform.onDoEvents = [this, n](int call) {
      if (call == n) session.op.AbortRequested = true;
    };
  }

  FakePlatform platform;
  WindowState window;
  StepSession session{platform, window};
  RecordingHooks hooks;
  TempDir dir;
};

}  // namespace quorvel::testing
