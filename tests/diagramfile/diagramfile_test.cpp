/*
 * Checks the text form of diagram files, reading them back, refusing damaged or unsupported ones,
 * and what stays on disk when a save fails or is stopped. The fixture ties one DiagramFile to the
 * platform, session, settings and diagram of the diagram tests, so saving reads that shared state
 * and loading replaces it. A typical test fills the state, writes a file, alters the text or its
 * surroundings, then loads or saves again and compares. Lines are often found by position or by
 * first occurrence, so these tests depend on the values and the order that the shared setup
 * produces.
 */
#include "diagramfile/diagramfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagram/diagramfixture.h"
#include "diagramfile/fileforms.h"
#include "platform/interruptcleanup.h"
#include "shell/settingstext.h"

namespace quorvel {
namespace {

// Two written forms are told apart: a number has a blank or a minus in front and a blank behind, a
// size has neither blank. One third shows the different precision, seven decimals against four.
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
    // The tolerance covers the digits lost in writing: 0.3333333 is about 3e-8 below one third.
    EXPECT_NEAR(*ReadNumber(c.number), c.value, 1e-6) << c.number;
  }
  EXPECT_EQ(ReadInt16(" 12 "), 12);
  EXPECT_EQ(ReadInt16("12"), 12);
  EXPECT_EQ(ReadInt16("-1 "), -1);
  EXPECT_EQ(ReadInt16("2.5"), 2);  // halves to even
  EXPECT_EQ(ReadInt16("3,5"), 4);  // a comma is a decimal separator too
  EXPECT_EQ(ReadNumber(" .5 "), 0.5);
  // 32768 is one more than a signed 16-bit number holds. It has to be refused, not wrapped to
  // -32768.
  EXPECT_FALSE(ReadInt16("32768"));
  EXPECT_FALSE(ReadInt16("twelve"));
  EXPECT_FALSE(ReadInt16(""));
  EXPECT_EQ(ReadTruth("TRUE"), true);
  EXPECT_EQ(ReadTruth("false"), false);
  EXPECT_EQ(ReadTruth("-1"), true);
  EXPECT_EQ(ReadTruth("0"), false);
  // An unknown word is refused, while any of the shown spellings of true and false is read
  // whatever its case, and so are the numbers -1 and 0.
  EXPECT_FALSE(ReadTruth("yes"));
  EXPECT_EQ(OneLine("a\r\nb\nc\rd"), "a b c d");
  const std::string longText(70, 'x');  // long texts take another search
  // Only CR LF counts as one break. LF CR is two breaks and gives two blanks, and a break at the
  // very end still leaves its blank.
  EXPECT_EQ(OneLine(longText + "\r\n" + longText + "\n\r" + longText + "\r"),
            longText + " " + longText + "  " + longText + " ");
}

// The extension is matched without regard to case and may have ".dos" behind it, but the stem
// keeps its own case: "Part.Step.DOS" gives "Part.trl". A name without a Part 21 extension gives
// no default at all.
TEST(DefaultDiagramFileName, FromThePart21Name) {
  const std::pair<const char*, const char*> cases[] = {
      {"part.stp", "part.trl"},
      {"part.p21", "part.trl"},
      {"part.step", "part.trl"},
      {"part.stp.dos", "part.trl"},
      {"part.step.dos", "part.trl"},
      {"part.STP", "part.trl"},
      {"Part.Step.DOS", "Part.trl"},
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
    // Text for the link labels. It has to be set before the second box is placed, because placing
    // a box also creates its links and their labels.
    labels.text = "L";
    Place("#1=PRODUCT", 600, 300);
    Place("#3=DEFINITION", 300, 1800);
    diagram.ListMode = "Attribute";
    List().items = {"(1) 'x'"};
    List().selected = 0;
    diagram.AddItemToDiagram();
    // The free label takes its text from the host here, so this comes before the call. The CR LF
    // inside it tests that a label cannot break the file's line structure.
    host.labelText = "free\r\nlabel";
    diagram.NeuesLabel("");
    diagram.Box(1).BoxForeColor = 255;
    diagram.Link(1).Shape = 2;
    diagram.Graphics.PointerDistance = -30;
    settings.FontEntity.Size = 8.25;
    session.header.CurrentFileName = "d.stp";
  }
  // Returns the bytes that reached the disk, not the text held in memory, so a comparison covers
  // the whole way through the file system.
  std::string Write(const std::string& name) {
    const std::string path = Path(name);
    EXPECT_TRUE(file.WriteDiagramFile(path));
    return Read(path);
  }
  std::string Read(const std::string& path) {
    // Binary mode keeps CR LF as it is in the file, which the byte comparisons need.
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    std::string text(std::filesystem::file_size(path, ec), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A read that gets fewer bytes than the size puts the stream in a failed state. Empty text is
    // then returned instead of one padded with zero bytes.
    return in ? text : std::string();
  }
  // Counts the directory entries whose last extension is .part, so a name such as
  // k.trl.0a1b2c.part counts whatever its target is called.
  int Temporaries() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      n += entry.path().extension() == ".part";
    return n;
  }
  // A table of n instances, each referring to the one before, with an empty diagram.
  void FillTable(std::int32_t n) {
    InstanceTable& table = session.table;
    table.Reset(n);
    for (std::int32_t i = 1; i <= n; ++i) {
      clsEntity& e = table.Append();
      e.EntityNr("#" + std::to_string(i));
      e.EntityName("CARTESIAN_POINT");
      // The first instance has none before it. The reference is stored twice, as text and as table
      // index, and the two agree because instance #i is appended as entry i: #3 gets "#2" and 2.
      if (i > 1) {
        e.AddRelated("#" + std::to_string(i - 1));
        e.AddRelatedIndex(i - 1);
      }
      e.AddAttributes("''");
      e.AddAttributes("(0.,1.5,2.)");
    }
    table.InstanceCount = n;
    session.tableComplete = true;
    session.header.CurrentFileName = "big.stp";
  }
  // Splits at CR LF only, so a lone line feed would stay inside a line and show up in a
  // comparison. After the loop pos is just behind the last break: "a\r\nb\r\n" ends at 6, its
  // size, while "a\r\nb" stops at 3 of 4 and is reported.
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
  // The next comparison takes iterators up to 12 lines behind the section name, which is only
  // valid if the name was found.
  ASSERT_NE(boxes, lines.end());
  // The count stands bare, the numbers of a box have blanks. In the first box 1 is the index of
  // its instance, 255 the colour set in Build, and 600 and 300 the place given there.
  EXPECT_EQ(std::vector<std::string>(boxes + 1, boxes + 12),
            (Strings{"3", " 1 ", "False", " 0 ", " 255 ", "False", "#1=PRODUCT", " 600 ", " 300 ",
                     " 1200 ", " 240 "}));
  const auto labelsAt = std::find(lines.begin(), lines.end(), "Labels;");
  EXPECT_EQ(*(labelsAt + 1), "3");                       // two link labels and the free one
  // Two lines for section name and count, two labels of seven lines each, then the third line of
  // the third label, which is its text.
  EXPECT_EQ(*(labelsAt + 2 + 2 * 7 + 2), "free label");  // the line break became a blank
  const auto linksAt = std::find(lines.begin(), lines.end(), "Links;");
  // The count, then the first link: from box 2 to box 1, because #3 refers to #1, and then the
  // shape 2 set in Build.
  EXPECT_EQ(std::vector<std::string>(linksAt + 1, linksAt + 7),
            (Strings{"2", " 2 ", " 1 ", " 2 ", " 1 ", " 0 "}));
  EXPECT_EQ(lines.back(), "EndTrellith;");
}

TEST_F(DiagramFileTest, ReadsBackWhatItWroteByteForByte) {
  Build();
  const std::string first = Write("a.trl");
  // Change everything the file holds, then read it back.
  diagram.ClearDiagram();
  // Back to defaults, so that the values checked after loading can only come from the file and are
  // not left over from Build.
  settings = UserSettings{};
  diagram.Graphics = GraphicSettings{};
  ASSERT_TRUE(file.LoadDiagramFile(Path("a.trl")));
  // Six placed items are three boxes and three labels. The two links are not counted.
  EXPECT_EQ(platform.messages.back().text,
            "Trellith for d.stp with 4 entities and 6 placed items successfully loaded.");
  EXPECT_EQ(diagram.BoxCount(), 3);
  EXPECT_EQ(diagram.LabelCount(), 3);
  EXPECT_EQ(diagram.ActiveBox, 1);
  EXPECT_EQ(diagram.Graphics.PointerDistance, -30);
  EXPECT_EQ(settings.FontEntity.Size, 8.25);
  // Instance #3 was placed second, so its entry in the table has to point to box 2 again.
  EXPECT_EQ(session.table[3].TextBoxIndex(), 2);
  EXPECT_EQ(window.caption, "Trellith - d.stp");
  // Writing once more covers the fields that have no check of their own: a value lost or changed
  // by loading would alter the bytes.
  EXPECT_EQ(Write("b.trl"), first);
}

TEST_F(DiagramFileTest, VersionsAndDamagedFiles) {
  Build();
  const std::string good = Write("good.trl");
  // Writes the text under a name of its own, loads it, and returns the result with the last
  // message shown. Clearing the messages first keeps one case from passing on the message of the
  // case before.
  auto variant = [&](const std::string& name, std::string text) {
    dir.Write(name, text);
    platform.messages.clear();
    const bool loaded = file.LoadDiagramFile(Path(name));
    return std::make_pair(
        loaded, platform.messages.empty() ? std::string() : platform.messages.back().text);
  };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    // Only the first occurrence is replaced, so most patterns include the section name or the line
    // breaks around the value. A pattern that is not found makes replace throw, so a case cannot
    // pass on an unchanged file.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string newer =
      "The Trellith you tried to open was created with a newer version of this program than the "
      "one you are using. Please update to the latest version available from the Quorvel Tools "
      "homepage.";
  const struct {
    const char* name;
    // The file with one thing changed. The "no end" case cuts 14 characters, which are
    // "EndTrellith;" and its CR LF. The huge instance count still fits 32 bits, so it has to fail
    // against the size of the file and not while the number is read.
    std::string text;
    bool loaded;
    std::string message;
  } cases[] = {
      {"old", replaced("\r\n1.2\r\n", "\r\n1.0\r\n"), false,
       "The Trellith you tried to open was saved with an old version (1.0) of this program which "
       "is no longer supported. Please load the corresponding STEP file and start over."},
      {"1.3", replaced("\r\n1.2\r\n", "\r\n1.3\r\n"), true, ""},
      {"1.4", replaced("\r\n1.2\r\n", "\r\n1.4\r\n"), false, newer},
      {"2.0", replaced("\r\n1.2\r\n", "\r\n2.0\r\n"), false, newer},
      // One more than the 16-bit tables hold.
      {"32768 boxes", replaced("Boxes;\r\n3\r\n", "Boxes;\r\n32768\r\n"), false,
       "Error reading file in section 'Textboxes'"},
      {"32768 labels", replaced("Labels;\r\n3\r\n", "Labels;\r\n32768\r\n"), false,
       "Error reading file in section 'Labels'"},
      {"32768 links", replaced("Links;\r\n2\r\n", "Links;\r\n32768\r\n"), false,
       "Error reading file in section 'Links'"},
      {"more instances than the file holds",
       replaced("Entities;\r\n4\r\n", "Entities;\r\n2000000000\r\n"), false,
       "Error reading file in section 'Entities'"},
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
    // Cases that load give no message here, so theirs is not compared.
    if (!c.message.empty()) {
      EXPECT_EQ(message, c.message) << c.name;
    }
    // An error in a section comes after loading has begun to replace the table, so the table must
    // end up empty and not half filled. Files refused for their version or first line name no
    // section and are left out.
    if (!loaded && c.message.find("section") != std::string::npos) {
      EXPECT_EQ(session.table.InstanceCount, 0) << c.name;
    }
    // Matters for the size 8e300: the file loads, but the font size must come out within the
    // limit.
    EXPECT_LE(settings.FontEntity.Size, kMaxFontSize) << c.name;
  }

  // Line feeds alone (as an editor or version control may leave them) read the same; the file
  // is written with CR LF again.
  std::string unix = good;
  // Erases the CR of each pair and searches again until no CR LF is left.
  for (std::size_t p; (p = unix.find("\r\n")) != std::string::npos;) unix.erase(p, 1);
  EXPECT_TRUE(variant("unix.trl", unix).first);
  EXPECT_EQ(diagram.BoxCount(), 3);
  EXPECT_EQ(session.table.InstanceCount, 4);
  EXPECT_EQ(file.DiagramFileText(), good);
}

// Graphic settings outside what the settings window offers take their defaults.
TEST_F(DiagramFileTest, GraphicSettingsWithinTheWindowsRanges) {
  Build();
  const std::vector<std::string> lines = LinesOf(Write("good.trl"));
  // Lines 32 to 38: pointer size, distance, line thickness, hollow, grid, radius, dotted.
  auto with = [&](const std::string& settings) {
    // Puts a file together from the first 31 lines of the good one, the seven lines given, and the
    // rest from index 38, where "Entities;" stands. The instances and the diagram stay valid, so
    // only the settings can make a difference.
    std::string text;
    for (std::size_t i = 0; i < 31; ++i) text += lines[i] + "\r\n";
    text += settings;
    for (std::size_t i = 38; i < lines.size(); ++i) text += lines[i] + "\r\n";
    return text;
  };
  // The file and the struct order the values differently: 60, -30, 1, True, 150, 200, True in the
  // file is radius 200, size 60, distance -30, grid 150, thickness 1, hollow and dotted. Empty
  // braces mean the defaults. Each value is judged alone: in the row of zeros the distance 0 is
  // kept, while size, thickness, grid and radius fall back.
  const struct {
    const char* lines;
    GraphicSettings expected;  // radius, size, distance, grid, thickness, hollow, dotted
  } cases[] = {
      {"60\r\n-30\r\n1\r\nTrue\r\n150\r\n200\r\nTrue\r\n", {200, 60, -30, 150, 1, true, true}},
      {"150\r\n-75\r\n5\r\nFalse\r\n225\r\n375\r\nFalse\r\n",
       {375, 150, -75, 225, 5, false, false}},
      {"15\r\n105\r\n1\r\nTrue\r\n45\r\n1\r\nTrue\r\n", {1, 15, 105, 45, 1, true, true}},
      {"5000\r\n-5000\r\n5000\r\nTrue\r\n32767\r\n32767\r\nTrue\r\n", {}},
      {"0\r\n0\r\n0\r\nTrue\r\n0\r\n0\r\nTrue\r\n", {200, 60, 0, 150, 1, true, true}},
      {"-1\r\n-32768\r\n6\r\nTrue\r\n-150\r\n-200\r\nTrue\r\n", {}},
  };
  for (const auto& c : cases) {
    dir.Write("s.trl", with(c.lines));
    ASSERT_TRUE(file.LoadDiagramFile(Path("s.trl"))) << c.lines;
    EXPECT_EQ(diagram.Graphics, c.expected) << c.lines;
  }
}

TEST_F(DiagramFileTest, OlderVersionLoadsTheTableOnly) {
  Build();
  std::string text = Write("new.trl");
  // Version 1.1 has no corner radius and no dotted switch.
  text.replace(text.find("\r\n1.2\r\n"), 7, "\r\n1.1\r\n");
  // Takes out the last two settings, radius 200 and the dotted switch. The 22 characters are the
  // two lines with their breaks and the section name, which is put back.
  text.replace(text.find("\r\n200\r\nTrue\r\nEntities;"), 22, "\r\nEntities;");
  dir.Write("old.trl", text);
  // Values other than the defaults, so that the checks below can tell a load that sets the
  // defaults from one that leaves the old values alone.
  diagram.Graphics.CornerRadius = 50;
  diagram.Graphics.OptionalDotted = false;
  ASSERT_TRUE(file.LoadDiagramFile(Path("old.trl")));
  // The notice about the version is the first message of the load, so front is compared here and
  // not back. The 64 characters end before the version number.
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
  // 260 is more than one byte can count. The diagram is not cleared before loading, so labels
  // added to the old ones instead of replacing them would give 520.
  for (int i = 0; i < 260; ++i) diagram.NeuesLabel("n" + std::to_string(i));
  const std::string text = Write("many.trl");
  ASSERT_TRUE(file.LoadDiagramFile(Path("many.trl")));
  EXPECT_EQ(diagram.LabelCount(), 260);
}

// Whatever stops a save, the target stays as it was, no temporary is left, and the message
// names the path and the cause.
TEST_F(DiagramFileTest, AFailedSaveLeavesTheOldFileAndNoTemporary) {
  namespace fs = std::filesystem;
  Build();  // parses d.stp
  fs::create_directory(Path("taken.trl"));
  dir.Write("protected.trl", "old");
  fs::permissions(Path("protected.trl"), fs::perms::owner_read, fs::perm_options::replace);
  // A link to the STEP file has to be refused like the file itself, which takes a comparison of
  // the files behind the paths and not of their names.
  fs::create_symlink(Path("d.stp"), Path("link.trl"));
  const std::string stepText = Read(Path("d.stp"));
  const std::string readOnly = ::geteuid() == 0 ? "" : Path("protected.trl");  // root writes anyway
  // The system's own texts are used for the causes, so the test doesn't depend on their wording.
  const struct {
    std::string path;
    std::string cause;
  } cases[] = {
      {Path("taken.trl"), std::strerror(EISDIR)},
      {Path("missing/d.trl"), std::strerror(ENOENT)},
      {readOnly, std::strerror(EACCES)},
      {Path("d.stp"), "this is the STEP file that was read"},
      {Path("link.trl"), "this is the STEP file that was read"},
  };
  for (const auto& c : cases) {
    // The write-protected case has no path when the test runs as root, for whom the save would
    // succeed.
    if (c.path.empty()) continue;
    platform.messages.clear();
    EXPECT_FALSE(file.WriteDiagramFile(c.path)) << c.path;
    // The message names the path as it was given, so for the link it is the link and not the file
    // behind it.
    EXPECT_EQ(platform.OnlyMessage(),
              "Error accessing the output file. Please make sure that you have write access to "
              "the target directory, and, in case you want to overwrite an existing file, it is "
              "not write-protected.\n\n" +
                  c.path + ": " + c.cause);
  }
  EXPECT_TRUE(fs::is_directory(Path("taken.trl")));
  EXPECT_EQ(Read(Path("protected.trl")), "old");
  EXPECT_EQ(Read(Path("d.stp")), stepText);
  EXPECT_TRUE(fs::is_symlink(Path("link.trl")));
  EXPECT_EQ(Temporaries(), 0);
}

// A write that fails half way (here: the file size limit, as a full disk would) leaves the old
// file.
TEST_F(DiagramFileTest, AFailedWriteLeavesTheOldFile) {
  Build();
  dir.Write("full.trl", "old");
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // Only the soft limit is lowered, so the process may raise it again afterwards. 100 bytes is far
  // less than the diagram needs.
  small.rlim_cur = 100;
  // By default this signal ends the process. Ignored, it lets the write fail with EFBIG, the cause
  // expected in the message.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = file.WriteDiagramFile(Path("full.trl"));
  ::setrlimit(RLIMIT_FSIZE, &before);
  // Limit and signal are restored before the first check, so that the test program's own output
  // isn't held to 100 bytes.
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(platform.messages.back().text.substr(0, 32), "Error accessing the output file.");
  EXPECT_TRUE(
      platform.messages.back().text.ends_with(Path("full.trl") + ": " + std::strerror(EFBIG)))
      << platform.messages.back().text;
  EXPECT_EQ(Read(Path("full.trl")), "old");
  EXPECT_EQ(Temporaries(), 0);
}

// A replaced file keeps its permissions, a link stays a link, and temporaries a killed save of
// the same target left are removed.
TEST_F(DiagramFileTest, ReplacingKeepsPermissionsAndLinksAndClearsStaleTemporaries) {
  namespace fs = std::filesystem;
  Build();
  dir.Write("kept.trl", "old");
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(Path("kept.trl"), mode, fs::perm_options::replace);
  // The save goes through this link. The content, the permissions and the names of the temporaries
  // all belong to kept.trl, so the link has to be followed before anything is written or cleared.
  fs::create_symlink(Path("kept.trl"), Path("link.trl"));
  dir.Write("kept.trl.0a1b2c.part", "stale");
  dir.Write(".kept.trl.saving-123456", "stale, from an earlier version");
  // Differs from the name above only in the letters after the hyphen. Stale files of that form are
  // removed only if digits follow, so this one must survive.
  dir.Write(".kept.trl.saving-12ab", "not ours");
  dir.Write("other.trl.0a1b2c.part", "another target's");
  ASSERT_TRUE(file.WriteDiagramFile(Path("link.trl")));
  EXPECT_TRUE(fs::is_symlink(Path("link.trl")));
  EXPECT_EQ(Read(Path("kept.trl")), file.DiagramFileText());
  EXPECT_EQ(fs::status(Path("kept.trl")).permissions(), mode);
  EXPECT_FALSE(fs::exists(Path("kept.trl.0a1b2c.part")));
  EXPECT_FALSE(fs::exists(Path(".kept.trl.saving-123456")));
  EXPECT_TRUE(fs::exists(Path(".kept.trl.saving-12ab")));
  EXPECT_TRUE(fs::exists(Path("other.trl.0a1b2c.part")));
}

// A save stopped by SIGINT, SIGTERM or SIGHUP removes its temporary and leaves the old file.
TEST_F(DiagramFileTest, AnInterruptedSaveLeavesNoTemporary) {
  Build();
  dir.Write("k.trl", "old");
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // The block runs in a child process, which raises the signal on itself at the first time slice
    // of the save. It must die by that same signal, so a handler that cleans up and then exits
    // normally would fail. The directory is checked afterwards from the parent.
    EXPECT_EXIT(
        {
          InstallInterruptCleanup();
          platform.onDoEvents = [sig](int) { std::raise(sig); };
          file.WriteDiagramFile(Path("k.trl"));
        },
        ::testing::KilledBySignal(sig), "");
    EXPECT_EQ(Read(Path("k.trl")), "old");
    EXPECT_EQ(Temporaries(), 0) << sig;
  }
}

// A table beyond 32,767 instances is written as version 1.3 in the same line forms; saving and
// loading it show progress and can be cancelled.
TEST_F(DiagramFileTest, LargeTablesProgressAndCancel) {
  auto versionOf = [&](const std::string& name) {
    // Skips the first two lines and returns the five characters of the third, the version with its
    // CR LF.
    return Write(name).substr(std::string("Trellith;\r\nMetaData;\r\n").size(), 5);
  };
  // The largest signed 16-bit number, so this table is still written as version 1.2.
  FillTable(32767);
  EXPECT_EQ(versionOf("limit.trl"), "1.2\r\n");
  FillTable(200000);
  EXPECT_EQ(versionOf("big.trl"), "1.3\r\n");
  const std::string big = Read(Path("big.trl"));

  // Loading shows the share of the file read.
  std::vector<double> shown;
  platform.tickStep = 1;  // a time slice every 30 records
  platform.onDoEvents = [&](int) { shown.push_back(window.progress["barParse"]); };
  ASSERT_TRUE(file.LoadDiagramFile(Path("big.trl")));
  EXPECT_EQ(session.table.InstanceCount, 200000);
  // The last instance's reference lies far above 32767, so an index or count cut to 16 bits on the
  // way would show here.
  EXPECT_EQ(session.table[200000].Related(1), "#199999");
  // Compared as a truth value, so that a failure doesn't print two texts of 200,000 instances.
  EXPECT_TRUE(file.DiagramFileText() == big);
  ASSERT_GT(shown.size(), 10u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GT(shown.back(), 90);

  // Saving, with the Cancel button usable while it runs.
  shown.clear();
  bool cancelUsable = true;
  platform.onDoEvents = [&](int) {
    shown.push_back(window.progress["barParse"]);
    // Once false it stays false, so the button has to be enabled at each time slice and not just
    // at the last.
    cancelUsable = cancelUsable && window.buttons["Cancel"].enabled;
  };
  platform.dialogAnswers = {Path("again.trl")};
  file.SaveDiagramFile();
  EXPECT_EQ(platform.messages.back().text, "Trellith successfully saved");
  EXPECT_TRUE(Read(Path("again.trl")) == big);
  EXPECT_TRUE(cancelUsable);
  EXPECT_FALSE(window.buttons["Cancel"].enabled);
  ASSERT_GT(shown.size(), 10u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

  // Cancelled: the old file stays, no temporary is left ...
  dir.Write("old.trl", "old");
  // The count of events goes on over the runs above. It starts again at zero so that the cancel
  // falls early in this save.
  platform.doEventsCalls = 0;
  CancelAtEvent(5);
  EXPECT_FALSE(file.WriteDiagramFile(Path("old.trl")));
  EXPECT_EQ(platform.messages.back().text, "File saving aborted.");
  EXPECT_EQ(Read(Path("old.trl")), "old");
  EXPECT_EQ(Temporaries(), 0);
  // A request still set would cancel the next operation as well, and the load below needs to start
  // without one.
  EXPECT_FALSE(session.op.AbortRequested);
  // ... and a cancelled load leaves nothing loaded.
  platform.doEventsCalls = 0;
  CancelAtEvent(5);
  EXPECT_FALSE(file.LoadDiagramFile(Path("big.trl")));
  EXPECT_EQ(platform.messages.back().text, "File loading aborted.");
  EXPECT_EQ(session.table.InstanceCount, 0);
  EXPECT_TRUE(session.op.OperationMode.empty());
  EXPECT_FALSE(session.op.AbortRequested);
  EXPECT_EQ(window.panels["Status"], "No STEP File loaded.");
}

TEST_F(DiagramFileTest, SaveCommandOffersTheDefaultNameInTheFilesFolder) {
  Build();
  // Both extensions have to go for the proposed name: part.stp.dos gives part.trl.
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
  // The first answer goes to the save's dialog, the second to the load's. The load is there only
  // to open a dialog whose starting folder can be compared.
  platform.dialogAnswers = {other + "/b.trl", ""};
  file.SaveDiagramFile();
  file.LoadDiagramFile("");
  EXPECT_EQ(platform.dialogs.back().initialDir, other);
}

}  // namespace
}  // namespace quorvel
