// The label database: loading and its failures, saving sorted, the write-back rule, and the
// lookup that labels new links on the diagram or asks through the prompt.
#include "labels/labeldatabase.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "diagram/diagramfixture.h"
#include "labels/newlabelprompt.h"
#include "platform/replacingfile.h"

namespace quorvel {
namespace {

// The first line a save writes. On reading, the header line also decides the separator for the
// whole file, so tests that begin with it are read with semicolons.
const std::string kHeader = "source_item;target_item;rank;label;is_mandatory\r\n";

// Connects a database to the diagram, so placing a box looks up a label for each new link, and
// replaces the prompt's window with a function that answers at once. A test loads its records,
// sets the answer if a prompt is expected, places boxes, and then compares the links, the prompts
// and the records.
struct LabelDatabaseTest : DiagramTest {
  LabelDatabase database{platform, diagram, session.table, settings};
  std::vector<std::string> prompts;  // what each prompt showed
  std::string answer;                // typed into the prompt; empty: Cancel
  bool answerMandatory = true;
  bool addToDatabase = true;

  LabelDatabaseTest() {
    // The database builds its file's path from this folder, so it is set before anything is loaded
    // or saved.
    settings.DiagramDir = dir.path();
    diagram.Labels = &database;
    // Stands in for the user. It notes what the prompt shows, checks that each prompt opens with
    // its defaults and an empty text, and then cancels or fills in the test's choices and applies
    // them. The fields are set before Apply, which reads them.
    database.ShowPrompt = [this](NewLabelPrompt& prompt) {
      prompts.push_back(prompt.lblSourceItem + " | " + prompt.lblTargetItem + " | " +
                        prompt.lblRank);
      EXPECT_TRUE(prompt.chkAddToDB);
      EXPECT_TRUE(prompt.optMandatory);
      EXPECT_EQ(prompt.txtNeuesLabel, "");
      if (answer.empty()) return prompt.cmdCancel_Click();
      prompt.txtNeuesLabel = answer;
      prompt.optMandatory = answerMandatory;
      prompt.chkAddToDB = addToDatabase;
      prompt.cmdApply_Click();
    };
  }
  std::string File() const { return dir.path() + "/label_database.csv"; }
  std::int16_t Load(const std::string& bytes) {
    dir.Write("label_database.csv", bytes);
    return database.LoadLabelDatabase();
  }
  // One line of text per record, in the order of the table and not of the saved file, with M for
  // mandatory and O for optional.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const LabelRecord& r : database.Records())
      rows.push_back(r.SourceItem + "|" + r.TargetItem + "|" + r.Rank + "|" + r.LabelText + "|" +
                     (r.IsMandatory ? "M" : "O"));
    return rows;
  }
  // The label text and style of the link between two boxes.
  std::string LinkText(std::int16_t from, std::int16_t to) {
    // The direction counts: the first box is the one whose instance refers to the other. Index 0
    // stands for no link, and below for no label.
    const std::int16_t k = diagram.FindLink(from, to);
    if (k == 0) return "(no link)";
    const LinkRecord& link = diagram.Link(k);
    const std::string style = link.Style == 2 ? " dotted" : " solid";
    if (link.LabelIndex == 0) return "(no label)" + style;
    return diagram.Label(link.LabelIndex).Text + style;
  }
};

struct LoadCase {
  const char* name;
  std::string bytes;
  // 0 if the file was read to its end, -1 if reading stopped or there was nothing to read.
  int result;
  Strings rows;
  bool fileKept;  // not written back at shutdown
};

TEST_F(LabelDatabaseTest, LoadsTheFileAndStopsAtTheFirstBadLine) {
  // Stands in when no record could be read before the failure. A file with just its header is no
  // failure and gives an empty table instead.
  const std::string defaultRow = "PRODUCT|attribute|1|id|M";
  // Records before the first bad line are kept and those behind it are not read, even good ones.
  // Ranks are rounded to whole numbers, halves to even: 3.4 gives 3 and 2.5 gives 2. 40000 is
  // refused because it is beyond 32767. An empty file may be written over, since nothing in it can
  // be lost.
  const LoadCase cases[] = {
      {"semicolons",
       kHeader + "A;B;1;x;True\r\nA;attribute;2;y;False\r\n",
       0,
       {"A|B|1|x|M", "A|attribute|2|y|O"},
       false},
      {"commas",
       "source_item,target_item,rank,label,is_mandatory\r\nA,B,1,x,True\r\n",
       0,
       {"A|B|1|x|M"},
       false},
      {"a semicolon in the header wins",
       "a,b;c\r\nA;B,C;1;x,y;true\r\n",
       0,
       {"A|B,C|1|x,y|M"},
       false},
      {"ranks and truths as numbers",
       kHeader + "A;B; 3;x;1\r\nA;B;3.4;x;0\r\nA;B;2.5;x;FALSE\r\n",
       0,
       {"A|B|3|x|M", "A|B|3|x|O", "A|B|2|x|O"},
       false},
      {"line feeds only", "h;\nA;B;1;x;True\nC;D;2;y;False", 0, {"A|B|1|x|M", "C|D|2|y|O"}, false},
      {"header only", kHeader, 0, {}, false},
      {"fifth field holding the separator",
       kHeader + "A;B;1;x;True\r\nA;B;2;y;True;z\r\n",
       -1,
       {"A|B|1|x|M"},
       true},
      {"a rank that is no number",
       kHeader + "A;B;1;x;True\r\nA;B;2;y;True\r\nA;B;two;z;True\r\n",
       -1,
       {"A|B|1|x|M", "A|B|2|y|M"},
       true},
      {"a rank beyond 16 bits",
       kHeader + "A;B;1;x;True\r\nA;B;40000;y;True\r\n",
       -1,
       {"A|B|1|x|M"},
       true},
      {"too few fields", kHeader + "A;B;1;x;True\r\nA;B;1\r\n", -1, {"A|B|1|x|M"}, true},
      {"blank lines, and an editor's empty last line",
       "\r\n" + kHeader + "A;B;1;x;True\r\n\r\n \t\nC;D;1;y;True\r\n\r\n",
       0,
       {"A|B|1|x|M", "C|D|1|y|M"},
       false},
      {"the first record fails",
       kHeader + "A;B;1;x;maybe\r\nC;D;1;y;True\r\n",
       -1,
       {defaultRow},
       true},
      {"an empty file", "", -1, {defaultRow}, false},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform.messages.clear();
    EXPECT_EQ(Load(c.bytes), c.result);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(database.MayWriteFile(), !c.fileKept);
    // Loading shows no message for these failures. They are kept for the start-up report, which
    // the next test reads through LoadProblem.
    EXPECT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  }
}

// The start-up report names the file and why it was not read: the system's reason, or the first
// line that could not be read. A file that is there but cannot be read is never written over.
TEST_F(LabelDatabaseTest, ReadFailuresNameTheFileAndTheLine) {
  const struct {
    const char* name;
    std::function<void()> make;
    std::string problem;
    bool fileKept;
  } cases[] = {
      {"missing", [] {}, ": No such file or directory", false},
      {"a folder", [&] { std::filesystem::create_directory(File()); }, ": Is a directory", true},
      {"empty", [&] { dir.Write("label_database.csv", "\r\n\r\n"); }, ": the file is empty", false},
      {"a bad line",
       [&] { dir.Write("label_database.csv", kHeader + "A;B;1;x;True\r\n\r\nA;B;x;y\r\n"); },
       ": line 4 could not be read: A;B;x;y", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One case makes a folder with the file's name, so whatever the last case left has to go,
    // folder or file.
    std::filesystem::remove_all(File());
    c.make();
    EXPECT_EQ(database.LoadLabelDatabase(), -1);
    EXPECT_EQ(database.LoadProblem(), File() + c.problem);
    EXPECT_EQ(database.MayWriteFile(), !c.fileKept);
    EXPECT_FALSE(Rows().empty());
  }
  // Works on the state of the last case, whose file has a bad line. The order of the cases matters
  // for this.
  database.SaveLabelDatabase();  // says that the file was left alone
  EXPECT_EQ(dir.Read(File()), kHeader + "A;B;1;x;True\r\n\r\nA;B;x;y\r\n");
}

TEST_F(LabelDatabaseTest, MissingFileGivesTheDefaultRecordAndIsCreatedAtShutdown) {
  EXPECT_EQ(database.LoadLabelDatabase(), -1);
  EXPECT_EQ(Rows(), Strings{"PRODUCT|attribute|1|id|M"});
  ASSERT_TRUE(database.MayWriteFile());
  // Added behind the default record but expected before it in the file, as saving sorts: B comes
  // before PRODUCT.
  database.Append({"B", "C", "2", "added", false});
  database.SaveLabelDatabase();
  EXPECT_EQ(dir.Read(File()), kHeader + "B;C;2;added;False\r\nPRODUCT;attribute;1;id;True\r\n");
}

TEST_F(LabelDatabaseTest, UnknownSeparatorLeavesTheDatabaseEmptyAndTheFileAlone) {
  const std::string bytes = "source_item target_item\r\nA B 1 x True\r\n";
  // The header holds neither separator. This counts as read, so the result is 0 and no default
  // record is added, but the user is told at once.
  EXPECT_EQ(Load(bytes), 0);
  EXPECT_EQ(database.LabelDatabaseCount(), 0);
  EXPECT_EQ(platform.OnlyMessage(),
            "The values in the label database file have to be separated by either commas or "
            "semicolons.");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
  // The table is empty now, so writing it back would wipe out the file's content.
  EXPECT_FALSE(database.MayWriteFile());
}

// A file that was not read to its end keeps every line it had; shutdown says so once.
TEST_F(LabelDatabaseTest, PartlyReadFileIsNeverWrittenBack) {
  // The third line has a sixth field and stops the reading, so the good line behind it never
  // reaches the table. Writing the table back would delete that line from the file.
  const std::string bytes = kHeader + "A;B;1;x;True\r\nA;B;2;y;True;z\r\nC;D;1;lost;True\r\n";
  EXPECT_EQ(Load(bytes), -1);
  database.Append({"E", "F", "1", "new", true});
  // The one message expected below has to come from the save and not from the load.
  platform.messages.clear();
  database.SaveLabelDatabase();
  EXPECT_EQ(dir.Read(File()), bytes);
  EXPECT_EQ(platform.OnlyMessage(),
            "The label database \"" + File() +
                "\" was not read completely at start-up and has been left unchanged. Labels "
                "added or changed during this session were not saved.");
}

TEST_F(LabelDatabaseTest, SavesSortedAsTextWithSemicolons) {
  Load(
      "source_item,target_item,rank,label,is_mandatory\r\n"
      "b,x,1,lower,True\r\nB,x,2,upper two,False\r\nB,x,10,upper "
      "ten,True\r\nA,z,1,first;last,true\r\n");
  // Kept to show that saving sorts only what it writes. The table must keep its order, because the
  // lookup takes the first record that matches.
  const Strings tableOrder = Rows();
  database.SaveLabelDatabase();
  // Case-sensitive text order: "A" < "B" < "b", and rank "10" before "2". The ";" that the
  // comma-separated file held in a label would end that field now.
  EXPECT_EQ(dir.Read(File()), kHeader +
                                  "A;z;1;first,last;True\r\nB;x;10;upper ten;True\r\n"
                                  "B;x;2;upper two;False\r\nb;x;1;lower;True\r\n");
  EXPECT_EQ(Rows(), tableOrder);
  EXPECT_TRUE(platform.messages.empty());
  // What was written reads back to the same records.
  EXPECT_EQ(database.LoadLabelDatabase(), 0);
  EXPECT_EQ(Rows().size(), 4u);
}

// A folder that is missing, or a disk that fills while the file is written: the message names
// the file and the cause, and the file keeps what it held.
TEST_F(LabelDatabaseTest, UnwritableFileIsReported) {
  const FileCalls& system = SystemFileCalls();
  // A write that fails as on a full disk: no item written and errno set to the reason. Flush, sync
  // and close stay the system's own, so only the writing goes wrong.
  const FileCalls fullDisk{[](const void*, std::size_t, std::FILE*) -> std::size_t {
                             errno = ENOSPC;
                             return 0;
                           },
                           system.flush, system.sync, system.close};
  const struct {
    const char* name;
    std::string folder;
    const FileCalls* calls;
    const char* cause;
  } cases[] = {
      {"missing folder", dir.path() + "/missing/folder", &system, "No such file or directory"},
      {"full disk", dir.path(), &fullDisk, "No space left on device"},
  };
  dir.Write("label_database.csv", kHeader + "A;B;1;x;True\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.DiagramDir = c.folder;
    platform.messages.clear();
    // The replaced calls apply until the end of this round of the loop, when the object goes out
    // of scope.
    ScopedFileCalls calls(*c.calls);
    database.SaveLabelDatabase();
    EXPECT_EQ(platform.OnlyMessage(),
              "Could not save the Label Database. Please make sure that you have write access to "
              "the installation directory, and the file 'label_database.csv' is not "
              "write-protected.\n\n" +
                  database.FilePath() + ": " + c.cause);
  }
  // Holds only if the new content goes to another file first and takes the old one's place after
  // it was written in full.
  EXPECT_EQ(dir.Read(File()), kHeader + "A;B;1;x;True\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
}

// #5 refers to #3 at places 2 and 5 of its references.
const std::initializer_list<std::string> kPairFile = {
    "#1=PRODUCT('p','name',$,(#2));", "#2=CONTEXT('c');", "#3=DEFINITION(#1,#2,'x');",
    "#5=PAIR(#2,#3,#1,#2,#3,'a','b','c','d');"};

TEST_F(LabelDatabaseTest, RankIsThePlaceAmongTheReferences) {
  Parse(kPairFile);
  // PAIR refers to DEFINITION at places 2 and 5 and to CONTEXT at places 1 and 4. A record matches
  // if its rank is any one of these places, so rank 5 finds the first link and rank 1 the second.
  Load(kHeader + "PAIR;DEFINITION;5;second;False\r\nPAIR;CONTEXT;1;first context;True\r\n");
  Place("#3=DEFINITION", 0, 0);
  Place("#5=PAIR", 0, 3000);
  EXPECT_EQ(LinkText(2, 1), "second dotted");
  // Box 3 is the target of both boxes already there, so this one placement creates two links and
  // looks up two labels.
  Place("#2=CONTEXT", 3000, 0);
  EXPECT_EQ(LinkText(2, 3), "first context solid");
  // #3 refers to #2 at place 2: no record, so the prompt asks.
  EXPECT_EQ(prompts, Strings{"#3=DEFINITION | #2=CONTEXT | as 2. entity reference"});
  // No answer is set in this test, so the prompt was cancelled. The link is still drawn, solid and
  // without a label.
  EXPECT_EQ(LinkText(1, 3), "(no label) solid");
}

TEST_F(LabelDatabaseTest, PromptProposesTheLastPlaceOfATargetReferencedTwice) {
  Parse(kPairFile);
  Load(kHeader);
  answer = "definition";
  answerMandatory = false;
  Place("#3=DEFINITION", 0, 0);
  Place("#5=PAIR", 0, 3000);
  EXPECT_EQ(prompts, Strings{"#5=PAIR | #3=DEFINITION | as 5. entity reference"});
  EXPECT_EQ(LinkText(2, 1), "definition dotted");
  // Applying the prompt adds a record with the entity names, without instance numbers, and with
  // the proposed rank 5. The optional choice becomes O here and a dotted line on the diagram.
  EXPECT_EQ(Rows(), Strings{"PAIR|DEFINITION|5|definition|O"});
  // The record answers the next such link without asking.
  diagram.ClearDiagram();
  prompts.clear();
  Place("#3=DEFINITION", 0, 0);
  Place("#5=PAIR", 0, 3000);
  EXPECT_TRUE(prompts.empty());
  EXPECT_EQ(LinkText(2, 1), "definition dotted");
}

TEST_F(LabelDatabaseTest, FirstMatchingRecordWins) {
  Parse(kPairFile);
  // The first record fails because place 3 of PAIR is #1, the second because names are compared
  // with their case. The last two both match, at places 2 and 5, and the earlier one in the table
  // wins.
  Load(kHeader +
       "PAIR;DEFINITION;3;wrong place;True\r\npair;DEFINITION;2;wrong case;True\r\n"
       "PAIR;DEFINITION;2;earlier;True\r\nPAIR;DEFINITION;5;later;False\r\n");
  Place("#3=DEFINITION", 0, 0);
  Place("#5=PAIR", 0, 3000);
  EXPECT_EQ(LinkText(2, 1), "earlier solid");
  EXPECT_TRUE(prompts.empty());
}

TEST_F(LabelDatabaseTest, AttributeBoxMatchesItsAttributeNumber) {
  Parse(kPairFile);
  Load(kHeader + "PAIR;attribute;3;third value;False\r\nPAIR;attribute;4;fourth value;True\r\n");
  Place("#5=PAIR", 0, 0);
  diagram.ListMode = "Attribute";
  // The number in brackets is the attribute's number and takes the part of the rank. It is 4 here,
  // so the record with rank 3 is passed over.
  List().items = {"(4) 'd'"};
  List().selected = 0;
  diagram.AddItemToDiagram();
  ASSERT_TRUE(diagram.Box(2).BoxIsAttribute);
  EXPECT_EQ(LinkText(1, 2), "fourth value solid");

  // Without a record the prompt shows the value and its number.
  diagram.ListMode = "Attribute";
  List().items = {"(1) 'a'"};
  List().selected = 0;
  answer = "first";
  diagram.AddItemToDiagram();
  // The prompt shows the value 'a' as the target, but the record made from it holds the word
  // "attribute", so it applies to that attribute of each PAIR whatever its value.
  EXPECT_EQ(prompts, Strings{"#5=PAIR | 'a' | as 1. attribute"});
  EXPECT_EQ(LinkText(1, 3), "first solid");
  EXPECT_EQ(Rows().back(), "PAIR|attribute|1|first|M");
}

TEST_F(LabelDatabaseTest, PromptAnswersWithoutALabel) {
  struct Case {
    const char* name;
    std::string answer;
    bool addToDatabase;
    std::string link;
    std::size_t records;
  };
  // A label needs two characters, counted as characters and not as bytes. A shorter one acts like
  // Cancel: the link stays without a label and no record is made. A label that isn't added still
  // appears on its link.
  const Case cases[] = {
      {"cancelled", "", true, "(no label) solid", 0},
      {"one character", "x", true, "(no label) solid", 0},
      {"one character of two bytes", "\xC3\xA9", true, "(no label) solid", 0},
      {"two characters, not added", "id", false, "id solid", 0},
      {"a separator in the label", "a;b", true, "a;b solid", 1},
  };
  Parse(kPairFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading just the header empties the table, so the record counts don't add up over the cases
    // and no earlier answer can match.
    Load(kHeader);
    diagram.ClearDiagram();
    answer = c.answer;
    addToDatabase = c.addToDatabase;
    Place("#2=CONTEXT", 0, 0);
    Place("#3=DEFINITION", 0, 3000);
    EXPECT_EQ(LinkText(2, 1), c.link);
    EXPECT_EQ(database.Records().size(), c.records);
  }
  // The file can hold the label: its ";" is kept as ",".
  EXPECT_EQ(Rows(), Strings{"DEFINITION|CONTEXT|2|a,b|M"});
}

TEST_F(LabelDatabaseTest, EmptyLabelTextGivesNoLabelAndAsksNothing) {
  Parse(kPairFile);
  // The record matches, so its optional setting still makes the line dotted although there is no
  // text to show.
  Load(kHeader + "DEFINITION;CONTEXT;2;;False\r\n");
  // Set so that a mistake would show: if the empty text were passed on to the creation of a free
  // label, this text would appear and the label count would be 1.
  host.labelText = "free label";  // what the free-label dialog would answer
  Place("#2=CONTEXT", 0, 0);
  Place("#3=DEFINITION", 0, 3000);
  EXPECT_EQ(LinkText(2, 1), "(no label) dotted");
  EXPECT_EQ(diagram.LabelCount(), 0);
}

TEST_F(LabelDatabaseTest, StarterDatabaseIsInstalledOnlyWhereNoneExists) {
  // Neither of these two folders exists yet, so installing has to create the whole path.
  settings.DiagramDir = dir.path() + "/new/folder";
  database.InstallStarterDatabase();
  const std::string written = dir.Read(settings.DiagramDir + "/label_database.csv");
  EXPECT_EQ(written.substr(0, kHeader.size()), kHeader);
  EXPECT_EQ(database.LoadLabelDatabase(), 0);
  EXPECT_GE(database.LabelDatabaseCount(), 150);

  // One record in place of the starter set, so a second installation that wrote over it would be
  // seen.
  dir.Write("new/folder/label_database.csv", kHeader + "A;B;1;mine;True\r\n");
  database.InstallStarterDatabase();
  EXPECT_EQ(dir.Read(settings.DiagramDir + "/label_database.csv"), kHeader + "A;B;1;mine;True\r\n");
}

}  // namespace
}  // namespace quorvel
