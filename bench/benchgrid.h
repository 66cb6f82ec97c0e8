// What the diagram benchmarks share: a headless platform that measures texts with the screen's
// fonts (so boxes are sized as in the program) and the generated file of 500 instances in a grid
// of 20 x 25, each referring to its right and its lower neighbour (about 950 links).
#pragma once

#include <QFontMetrics>
#include <string>

#include "platform/headlessplatform.h"
#include "platform/qt/qtplatform.h"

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

}  // namespace benchgrid
