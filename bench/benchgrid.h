// What the diagram benchmarks share: a headless platform that measures texts with the screen's
// fonts (so boxes are sized as in the program), the generated file of 500 instances in a grid of
// 20 x 25, each referring to its right and its lower neighbour (about 950 links), and a diagram
// over a parsed file without a window.
#pragma once

#include <QFontMetrics>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "diagram/diagram.h"
#include "model/stepparser.h"
#include "platform/headlessplatform.h"
#include "platform/qt/qtplatform.h"
#include "platform/windowstate.h"
#include "settings/usersettings.h"

namespace benchgrid {

constexpr int kColumns = 20;
constexpr int kRows = 25;

class BenchPlatform : public quorvel::HeadlessPlatform {
 public:
  BenchPlatform() { quiet = true; }
  quorvel::TextExtentPx TextExtent(const std::string& text,
                                   const quorvel::FontSpec& font) override {
    const QFontMetrics metrics(quorvel::FontToQt(font));
    return {metrics.horizontalAdvance(quorvel::TextToQt(text)), metrics.height()};
  }
};

// Instance r*kColumns+c+1 refers to its right and its lower neighbour.
inline std::string GridFile() {
  std::string text = "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('grid');\r\nENDSEC;\r\nDATA;\r\n";
  auto ref = [&](int n) { text.append(",#").append(std::to_string(n)); };
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int n = r * kColumns + c + 1;
      text.append("#").append(std::to_string(n)).append("=GRID_NODE('n'");
      if (c + 1 < kColumns) ref(n + 1);
      if (r + 1 < kRows) ref(n + kColumns);
      text.append(",1.5);\r\n");
    }
  return text.append("ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

// A parsed file and its diagram, seen through a window of 1600 x 1000 pixels.
struct BenchDiagram {
  explicit BenchDiagram(quorvel::Platform& platform)
      : session(platform, window), diagram(platform, session, settings) {}

  // Loads and parses the Part 21 file; false, with a line on standard error naming the program,
  // when it was refused.
  bool Load(const std::string& path, const char* program) {
    if (!quorvel::LoadAndParseStepFile(session, path)) {
      std::fprintf(stderr, "%s: %s did not parse\n", program, path.c_str());
      return false;
    }
    diagram.InstanceTableReplaced();
    diagram.View.FensterWidth = 1600 * 15;
    diagram.View.FensterHeight = 1000 * 15;
    return true;
  }
  // The same for a generated text, through a temporary file of the given name.
  bool LoadText(const std::string& text, const char* name, const char* program) {
    const auto file = std::filesystem::temp_directory_path() / name;
    std::ofstream(file, std::ios::binary) << text;
    const bool loaded = Load(file.string(), program);
    std::filesystem::remove(file);
    return loaded;
  }
  // Places the item list's first entry at (x, y) in twips; false when the list is empty.
  bool PlaceFirst(double x, double y) {
    quorvel::ListState& list = window.lists["cmbEntityWahl"];
    if (list.items.empty()) return false;
    list.selected = 0;
    diagram.PlacePointX = x;
    diagram.PlacePointY = y;
    diagram.AddItemToDiagram();
    return true;
  }

  quorvel::WindowState window;
  quorvel::StepSession session;
  quorvel::UserSettings settings;
  quorvel::Diagram diagram;
};

}  // namespace benchgrid
