// The command line, the dropped file and the minimum window size of the main window.
#include <gtest/gtest.h>

#include "shell/commandline.h"
#include "shell/minimumsize.h"

namespace quorvel {
namespace {

// Quotes are dropped wherever they stand, not just at the two ends. An ending has to match in full
// and with its dot: ".stpx" and a bare "stp" are no start files, while ".stp.dos" counts as a STEP
// file.
TEST(CommandLine, QuotesAreRemovedAndEndingsComparedInAnyLetterCase) {
  EXPECT_EQ(CommandLineText("\"C:\\My Files\\a.trl\""), "C:\\My Files\\a.trl");
  EXPECT_EQ(CommandLineText("a\"b\"c"), "abc");
  const std::pair<const char*, StartFileKind> cases[] = {
      {"/d/a.trl", StartFileKind::DiagramFile},
      {"/d/a.stp", StartFileKind::StepFile},
      {"/d/a.step", StartFileKind::StepFile},
      {"/d/a.p21", StartFileKind::StepFile},
      {"/d/a.stp.dos", StartFileKind::StepFile},
      {"/d/building.ifc", StartFileKind::StepFile},
      {"/d/building.IFC", StartFileKind::StepFile},
      {"/d/a.STP", StartFileKind::StepFile},
      {"/d/A.Step", StartFileKind::StepFile},
      {"/d/a.P21.DOS", StartFileKind::StepFile},
      {"/d/a.TRL", StartFileKind::DiagramFile},
      {"/d/a.stpx", StartFileKind::None},
      {"/d/a.txt", StartFileKind::None},
      {"stp", StartFileKind::None},
      {"", StartFileKind::None},
  };
  for (const auto& [text, kind] : cases) EXPECT_EQ(ClassifyStartFile(text), kind) << text;
}

// Each row gives the arguments, the chosen action and the exact error text, which stays empty when
// the arguments are accepted. An unknown argument wins over a later --version, but --help is still
// found after a file name.
TEST(CommandLine, OptionsAnswerBeforeAnyWindow) {
  const struct {
    std::vector<std::string> args;
    StartAction action;
    std::string error;
  } cases[] = {
      {{}, StartAction::Window, ""},
      {{"/d/a.stp"}, StartAction::Window, ""},
      {{"--version"}, StartAction::Version, ""},
      {{"a.stp", "--help"}, StartAction::Help, ""},
      {{"-h"}, StartAction::Help, ""},
      {{"--bogus", "--version"}, StartAction::WrongUsage, "Unknown argument: --bogus"},
      {{"-x"}, StartAction::WrongUsage, "Unknown argument: -x"},
      {{"--export", "d.trl", "d@2x.PNG"}, StartAction::Export, ""},
      {{"--export", "d.trl"},
       StartAction::WrongUsage,
       "--export needs a diagram file (.trl) and an output file"},
      {{"--export", "d.stp", "d.svg"},
       StartAction::WrongUsage,
       "--export needs a diagram file (.trl) and an output file"},
      {{"--export", "d.trl", "d.jpg"},
       StartAction::WrongUsage,
       "--export writes .svg, .pdf or .png files, not d.jpg"},
      {{"--stats", "a.stp"}, StartAction::Stats, ""},
      {{"--stats", "--json", "a.stp"}, StartAction::Stats, ""},
      {{"--stats"}, StartAction::WrongUsage, "--stats needs a Part 21 file"},
      {{"--json", "--stats"}, StartAction::WrongUsage, "--stats needs a Part 21 file"},
      {{"--stats", "a.stp", "b.stp"},
       StartAction::WrongUsage,
       "--stats needs one Part 21 file and takes only --json besides"},
      {{"--stats", "a.stp", "--html"},
       StartAction::WrongUsage,
       "--stats needs one Part 21 file and takes only --json besides"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message from one row cannot carry over into the next.
    std::string error;
    EXPECT_EQ(ReadStartOptions(c.args, error), c.action) << c.error;
    EXPECT_EQ(error, c.error);
  }
  std::vector<std::string> files;
  std::string error;
  // The list receives what follows --stats, with --json still in it. The second call uses the same
  // vector and must replace its content, since appending would leave three entries.
  ReadStartOptions({"--stats", "a.stp", "--json"}, error, &files);
  EXPECT_EQ(files, (std::vector<std::string>{"a.stp", "--json"}));
  ReadStartOptions({"--stats", "a.stp"}, error, &files);
  EXPECT_EQ(files, (std::vector<std::string>{"a.stp"}));
  EXPECT_EQ(TrellithVersionText(), "Trellith 1.2 Revision 07");
}

TEST(CommandLine, RelativePathsAreTakenFromTheCurrentFolder) {
  // The folder is passed in, so the results do not depend on where the test runs. Dot parts are
  // resolved, absolute paths stay as they are, and an empty path stays empty instead of turning
  // into the folder.
  const std::pair<const char*, const char*> cases[] = {
      {"examples/assembly.stp", "/home/ann/trellith/examples/assembly.stp"},
      {"./a.stp", "/home/ann/trellith/a.stp"},
      {"../b.stp", "/home/ann/b.stp"},
      {"/data/c.stp", "/data/c.stp"},
      {"", ""},
  };
  for (const auto& [given, absolute] : cases)
    EXPECT_EQ(AbsolutePath(given, "/home/ann/trellith"), absolute) << given;
}

TEST(MinimumSize, TheDraggedEdgeStops) {
  // 10455 x 7200 twips are 697 x 480 pixels at 15 twips per pixel.
  EXPECT_EQ(MinimumWidthPixels(15), 697);
  EXPECT_EQ(MinimumHeightPixels(15), 480);
  // Half as many twips per pixel need twice the pixels: 10455 / 7.5 = 1394.
  EXPECT_EQ(MinimumWidthPixels(7.5), 1394);
  const PixelRect small{100, 100, 600, 400};  // 500 x 300
  // Rectangles are left, top, right, bottom. The dragged edge gives way and the opposite one
  // stays: dragging Left puts it at 600 - 697 = -97, and dragging Top at 400 - 480 = -80. In a
  // direction that is not being dragged, the right or bottom edge moves, to 100 + 697 = 797 or 100
  // + 480 = 580. Negative positions are kept.
  struct Case {
    SizingEdge edge;
    PixelRect expected;
  } cases[] = {
      {SizingEdge::Left, {-97, 100, 600, 580}},
      {SizingEdge::Right, {100, 100, 797, 580}},
      {SizingEdge::Top, {100, -80, 797, 400}},
      {SizingEdge::Bottom, {100, 100, 797, 580}},
      {SizingEdge::TopLeft, {-97, -80, 600, 400}},
      {SizingEdge::TopRight, {100, -80, 797, 400}},
      {SizingEdge::BottomLeft, {-97, 100, 600, 580}},
      {SizingEdge::BottomRight, {100, 100, 797, 580}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnforceMinimumSize(small, c.edge, 15, 15), c.expected) << static_cast<int>(c.edge);
  // Already larger than the minimum in both directions, so the rectangle must come back unchanged.
  const PixelRect big{0, 0, 1000, 800};
  EXPECT_EQ(EnforceMinimumSize(big, SizingEdge::Left, 15, 15), big);
}

}  // namespace
}  // namespace quorvel
