#include "diagramfile/diagramfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagram/diagramfixture.h"
#include "diagramfile/fileforms.h"
#include "shell/settingstext.h"

namespace quorvel {
namespace {

TEST(FileForms, WriteAndReadEveryForm) {
  const struct {
    double value;
    const char* number;
    const char* size;
  } cases[] = {
      {12, " 12 ", "12"},
      {-1, "-1 ", "-1"},
      {0, " 0 ", "0"},
      {2.5, " 2.5 ", "2.5"},
      {8.25, " 8.25 ", "8.25"},
      {-0.5, "-0.5 ", "-0.5"},
      {1.0 / 3, " 0.3333333 ", "0.3333"},
      {16777215, " 16777215 ", "16777215"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.number) << c.value;
    EXPECT_EQ(SizeText(c.value), c.size) << c.value;
    EXPECT_NEAR(*ReadNumber(c.number), c.value, 1e-6) << c.number;
  }
  EXPECT_EQ(ReadInt16(" 12 "), 12);
  EXPECT_EQ(ReadInt16("12"), 12);
  EXPECT_EQ(ReadInt16("-1 "), -1);
  EXPECT_EQ(ReadInt16("2.5"), 2);  // halves to even
  EXPECT_EQ(ReadInt16("3,5"), 4);  // a comma is a decimal separator too
  EXPECT_EQ(ReadNumber(" .5 "), 0.5);
  EXPECT_FALSE(ReadInt16("32768"));
  EXPECT_FALSE(ReadInt16("twelve"));
  EXPECT_FALSE(ReadInt16(""));
  EXPECT_EQ(ReadTruth("TRUE"), true);
  EXPECT_EQ(ReadTruth("false"), false);
  EXPECT_EQ(ReadTruth("-1"), true);
  EXPECT_EQ(ReadTruth("0"), false);
  EXPECT_FALSE(ReadTruth("yes"));
  EXPECT_EQ(OneLine("a\r\nb\nc\rd"), "a b c d");
}

TEST(DefaultDiagramFileName, FromThePart21Name) {
  const std::pair<const char*, const char*> cases[] = {
      {"part.stp", "part.trl"},
      {"part.p21", "part.trl"},
      {"part.step", "part.trl"},
      {"part.stp.dos", "part.trl"},
      {"part.step.dos", "part.trl"},
      {"part.STP", ""},
      {"part.ifc", ""},
      {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(DefaultDiagramFileName(name), expected);
}

struct DiagramFileTest : DiagramTest {
  DiagramFile file{platform, session, settings, diagram};
  std::string Path(const std::string& name) { return dir.path() + "/" + name; }

  // A small diagram: two linked instance boxes with a link label, an attribute box, a free
  // label whose text holds a line break, a box of its own colour, a negative setting.
  void Build() {
    Parse();
    labels.text = "L";
    Place("#1=PRODUCT", 600, 300);
    Place("#3=DEFINITION", 300, 1800);
    diagram.ListMode = "Attribute";
    List().items = {"(1) 'x'"};
    List().selected = 0;
    diagram.AddItemToDiagram();
    host.labelText = "free\r\nlabel";
    diagram.NeuesLabel("");
    diagram.Box(1).BoxForeColor = 255;
    diagram.Link(1).Shape = 2;
    diagram.Graphics.PointerDistance = -30;
    settings.FontEntity.Size = 8.25;
    session.header.CurrentFileName = "d.stp";
  }
  std::string Write(const std::string& name) {
    const std::string path = Path(name);
    EXPECT_TRUE(file.WriteDiagramFile(path));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
      lines.push_back(text.substr(pos, end - pos));
    EXPECT_EQ(pos, text.size()) << "every line ends with CR LF";
    return lines;
  }
};

TEST_F(DiagramFileTest, WritesEveryLineInItsForm) {
  Build();
  const std::vector<std::string> lines = LinesOf(Write("d.trl"));
  ASSERT_GT(lines.size(), 60u);
  EXPECT_EQ(lines[0], "Trellith;");
  EXPECT_EQ(lines[2], "1.2");
  EXPECT_EQ(lines[3], "d.stp");
  EXPECT_EQ(lines[14], "False");       // straight connections
  EXPECT_EQ(lines[16], " 16777215 ");  // background
  EXPECT_EQ(lines[18], " 12648447 ");  // active colour
  EXPECT_EQ(lines[21], "Arial");
  EXPECT_EQ(lines[22], "8.25");  // entity font size
  EXPECT_EQ(lines[31], "60");    // pointer size, a count
  EXPECT_EQ(lines[32], "-30");   // pointer distance
  EXPECT_EQ(lines[38], "Entities;");
  EXPECT_EQ(lines[39], "4");
  // #1=PRODUCT('p','name',$,(#2)): number, name, its box, then its lists.
  const std::vector<std::string> first(lines.begin() + 40, lines.begin() + 53);
  EXPECT_EQ(first, (Strings{"#1", "PRODUCT", " 1 ", " 1 ", "#2", " 1 ", " 2 ", " 1 ", "#3", " 3 ",
                            " 3 ", "'p'", "'name'"}));
  const auto boxes = std::find(lines.begin(), lines.end(), "Boxes;");
  ASSERT_NE(boxes, lines.end());
  EXPECT_EQ(std::vector<std::string>(boxes + 1, boxes + 12),
            (Strings{"3", " 1 ", "False", " 0 ", " 255 ", "False", "#1=PRODUCT", " 600 ", " 300 ",
                     " 1200 ", " 240 "}));
  const auto labelsAt = std::find(lines.begin(), lines.end(), "Labels;");
  EXPECT_EQ(*(labelsAt + 1), "3");                       // two link labels and the free one
  EXPECT_EQ(*(labelsAt + 2 + 2 * 7 + 2), "free label");  // the line break became a blank
  const auto linksAt = std::find(lines.begin(), lines.end(), "Links;");
  EXPECT_EQ(std::vector<std::string>(linksAt + 1, linksAt + 7),
            (Strings{"2", " 2 ", " 1 ", " 2 ", " 1 ", " 0 "}));
  EXPECT_EQ(lines.back(), "EndTrellith;");
}

TEST_F(DiagramFileTest, ReadsBackWhatItWroteByteForByte) {
  Build();
  const std::string first = Write("a.trl");
  // Change everything the file holds, then read it back.
  diagram.ClearDiagram();
  settings = UserSettings{};
  diagram.Graphics = GraphicSettings{};
  ASSERT_TRUE(file.LoadDiagramFile(Path("a.trl")));
  EXPECT_EQ(platform.messages.back().text,
            "Trellith for d.stp with 4 entities and 6 placed items successfully loaded.");
  EXPECT_EQ(diagram.BoxCount(), 3);
  EXPECT_EQ(diagram.LabelCount(), 3);
  EXPECT_EQ(diagram.ActiveBox, 1);
  EXPECT_EQ(diagram.Graphics.PointerDistance, -30);
  EXPECT_EQ(settings.FontEntity.Size, 8.25);
  EXPECT_EQ(session.table[3].TextBoxIndex(), 2);
  EXPECT_EQ(window.caption, "Trellith - d.stp");
  EXPECT_EQ(Write("b.trl"), first);
}

TEST_F(DiagramFileTest, VersionsAndDamagedFiles) {
  Build();
  const std::string good = Write("good.trl");
  auto variant = [&](const std::string& name, std::string text) {
    dir.Write(name, text);
    platform.messages.clear();
    const bool loaded = file.LoadDiagramFile(Path(name));
    return std::make_pair(
        loaded, platform.messages.empty() ? std::string() : platform.messages.back().text);
  };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string newer =
      "The Trellith you tried to open was created with a newer version of this program than the "
      "one you are using. Please update to the latest version available from the Quorvel Tools "
      "homepage.";
  const struct {
    const char* name;
    std::string text;
    bool loaded;
    std::string message;
  } cases[] = {
      {"old", replaced("\r\n1.2\r\n", "\r\n1.0\r\n"), false,
       "The Trellith you tried to open was saved with an old version (1.0) of this program which "
       "is no longer supported. Please load the corresponding STEP file and start over."},
      {"1.3", replaced("\r\n1.2\r\n", "\r\n1.3\r\n"), false, newer},
      {"2.0", replaced("\r\n1.2\r\n", "\r\n2.0\r\n"), false, newer},
      {"no end", good.substr(0, good.size() - 14), false,
       "Error reading file in section 'End of File'"},
      {"link to a missing box", replaced("Links;\r\n2\r\n 2 ", "Links;\r\n2\r\n 9 "), false,
       "Error reading file in section 'Links'"},
      {"box of a missing instance", replaced("Boxes;\r\n3\r\n 1 ", "Boxes;\r\n3\r\n 7 "), false,
       "Error reading file in section 'Textboxes'"},
      {"bare numbers", replaced("Boxes;\r\n3\r\n 1 \r\n", "Boxes;\r\n3\r\n1\r\n"), true, ""},
      {"font size no font has", replaced("\r\n8.25\r\n", "\r\n8e300\r\n"), true, ""},
      {"not a diagram file", replaced("Trellith;", "Trellith!"), false,
       "This file doesn't seem to be a valid Trellith."},
  };
  for (const auto& c : cases) {
    const auto [loaded, message] = variant(std::string(c.name) + ".trl", c.text);
    EXPECT_EQ(loaded, c.loaded) << c.name;
    if (!c.message.empty()) {
      EXPECT_EQ(message, c.message) << c.name;
    }
    if (!loaded && c.message.find("section") != std::string::npos) {
      EXPECT_EQ(session.table.InstanceCount, 0) << c.name;
    }
    EXPECT_LE(settings.FontEntity.Size, kMaxFontSize) << c.name;
  }

  // Line feeds alone: refused before anything is reset.
  ASSERT_TRUE(file.LoadDiagramFile(Path("good.trl")));
  std::string unix = good;
  for (std::size_t p; (p = unix.find("\r\n")) != std::string::npos;) unix.erase(p, 1);
  const auto [loaded, message] = variant("unix.trl", unix);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(message.substr(0, 40), "This file either is either not a vaild T");
  EXPECT_EQ(diagram.BoxCount(), 3);
  EXPECT_EQ(session.table.InstanceCount, 4);
}

TEST_F(DiagramFileTest, OlderVersionLoadsTheTableOnly) {
  Build();
  std::string text = Write("new.trl");
  // Version 1.1 has no corner radius and no dotted switch.
  text.replace(text.find("\r\n1.2\r\n"), 7, "\r\n1.1\r\n");
  text.replace(text.find("\r\n200\r\nTrue\r\nEntities;"), 22, "\r\nEntities;");
  dir.Write("old.trl", text);
  diagram.Graphics.CornerRadius = 50;
  diagram.Graphics.OptionalDotted = false;
  ASSERT_TRUE(file.LoadDiagramFile(Path("old.trl")));
  EXPECT_EQ(platform.messages.front().text.substr(0, 64),
            "The Trellith you tried to open was saved with an older version (");
  EXPECT_EQ(session.table.InstanceCount, 4);
  EXPECT_EQ(diagram.BoxCount(), 0);
  EXPECT_EQ(diagram.Graphics.CornerRadius, 200);
  EXPECT_TRUE(diagram.Graphics.OptionalDotted);
}

TEST_F(DiagramFileTest, ManyLabelsRead) {
  Parse();
  Place("#1=PRODUCT", 0, 0);
  for (int i = 0; i < 260; ++i) diagram.NeuesLabel("n" + std::to_string(i));
  const std::string text = Write("many.trl");
  ASSERT_TRUE(file.LoadDiagramFile(Path("many.trl")));
  EXPECT_EQ(diagram.LabelCount(), 260);
}

TEST_F(DiagramFileTest, AFailedSaveLeavesTheOldFileAndNoTemporary) {
  Build();
  // The target is a folder: the finished text cannot replace it.
  std::filesystem::create_directory(Path("taken.trl"));
  EXPECT_FALSE(file.WriteDiagramFile(Path("taken.trl")));
  EXPECT_EQ(platform.messages.back().text.substr(0, 32), "Error accessing the output file.");
  EXPECT_TRUE(std::filesystem::is_directory(Path("taken.trl")));
  EXPECT_FALSE(file.WriteDiagramFile(Path("missing/d.trl")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".saving"), std::string::npos);
}

TEST_F(DiagramFileTest, SaveCommandOffersTheDefaultNameInTheFilesFolder) {
  Build();
  session.header.CurrentFileName = "part.stp.dos";
  platform.dialogAnswers = {Path("part.trl")};
  file.SaveDiagramFile();
  EXPECT_EQ(platform.dialogs.back().fileName, "part.trl");
  EXPECT_EQ(platform.dialogs.back().title, "Save Trellith");
  // The Part 21 file's folder, not the program's current directory.
  EXPECT_EQ(platform.dialogs.back().initialDir, dir.path());
  EXPECT_EQ(platform.OnlyMessage(), "Trellith successfully saved");
  EXPECT_TRUE(std::filesystem::exists(Path("part.trl")));
  EXPECT_TRUE(window.buttons["SaveDiagram"].enabled);

  // The folder of the diagram last saved is where the next dialog starts.
  const std::string other = Path("other");
  std::filesystem::create_directory(other);
  platform.dialogAnswers = {other + "/b.trl", ""};
  file.SaveDiagramFile();
  file.LoadDiagramFile("");
  EXPECT_EQ(platform.dialogs.back().initialDir, other);
}

}  // namespace
}  // namespace quorvel
