#include "model/stepparser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <random>

#include "model/recordnormaliser.h"
#include "part21/stepfileloader.h"
#include "support/stepfixture.h"

namespace quorvel {
namespace {

using testing::StepText;
using Strings = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

struct Parser : ::testing::Test, testing::StepFixture {
  // Loads and parses a file of the given data lines.
  void Parse(std::initializer_list<std::string> data) {
    std::string text =
        StepText({"ISO-10303-21;", "HEADER;", "FILE_NAME('x','t',('a'),('o'),'p','s','z');",
                  "ENDSEC;", "DATA;"});
    for (const std::string& line : data) text += line + "\r\n";
    text += StepText({"ENDSEC;", "END-ISO-10303-21;"});
    OpenStepFile(session, dir.Write("model.stp", text));
    ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
    ParseStepFile(session);
  }
  const clsEntity& Record(std::int32_t i) { return session.table[i]; }
};

TEST(RecordNormaliser, RemovesSpacesNextToDelimitersOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"#12 = FOO ( #1 , #2 ) ;", "#12=FOO (#1,#2 );"},
      // Inside strings blanks stay and a ";" ends nothing.
      {"#1=A('a , b');", "#1=A('a , b');"},
      {"#1=A('x;y');", "#1=A('x;y');"},
      {"#1=A('it''s ; = , #2' , 3 ) ; ", "#1=A('it''s ; = , #2',3 );"},
      {"#1=A(1);   /* after */ #2=B();", "#1=A(1);"},
      {"#1  =  A ( 1 )", "#1=A ( 1 )"},
      {"#1=A(\t#2 ,\t3);", "#1=A(\t#2,\t3);"},
      {"#1=A('x  y z', 2 , 'p q' ) ;", "#1=A('x  y z',2,'p q' );"},
      {"  #1 =A( ' a', #2 ) ;", "#1=A( ' a',#2 );"},
  };
  for (const auto& c : cases) {
    std::string record = c.in;
    NormaliseRecord(record);
    EXPECT_EQ(record, c.out) << c.in;
  }
}

TEST_F(Parser, BuildsTheInstanceTableInNumericOrder) {
  Parse({"#10=B(#2,#1,#2);", "#2=A('', (0., 1.));", "#1=C();", "#3 = (D() E(#10 , .T.)) ;",
         "#4=F(#99,", "/* split */ $);"});
  ASSERT_TRUE(session.tableComplete);
  ASSERT_EQ(session.table.InstanceCount, 5);
  Strings names, nrs;
  for (std::int32_t i = 1; i <= 5; ++i) {
    nrs.push_back(Record(i).EntityNr());
    names.push_back(Record(i).EntityName());
  }
  EXPECT_EQ(nrs, (Strings{"#1", "#2", "#3", "#4", "#10"}));
  EXPECT_EQ(names, (Strings{"C", "A", "D,E", "F", "B"}));

  const clsEntity& b = Record(5);
  EXPECT_EQ(b.RelatedList(), (Strings{"#2", "#1", "#2"}));
  EXPECT_EQ(b.RelatedIndexList(), (Ints{1, 2, 2}));
  EXPECT_EQ(Record(2).RelatingList(), (Strings{"#10", "#10"}));
  EXPECT_EQ(Record(2).RelatingIndexList(), (Ints{5, 5}));
  EXPECT_EQ(Record(2).AttributesList(), (Strings{"''", "0.", "1."}));
  EXPECT_EQ(Record(1).AttributesList(), (Strings{""}));  // no values: one empty attribute
  EXPECT_EQ(Record(1).CountRelated(), 0);
  EXPECT_EQ(Record(1).CountRelatedIndex(), 0);
  EXPECT_EQ(Record(5).RelatingList(), (Strings{"#3"}));
  EXPECT_EQ(Record(3).AttributesList(), (Strings{".T."}));
  // A reference to a missing instance stays in Related and resolves to nothing.
  EXPECT_EQ(Record(4).RelatedList(), (Strings{"#99"}));
  EXPECT_EQ(Record(4).CountRelatedIndex(), 0);
  EXPECT_EQ(Record(4).AttributesList(), (Strings{"$"}));

  EXPECT_EQ(window.lists["cmbEntityWahl"].items,
            (Strings{"#1=C", "#2=A", "#3=D,E", "#4=F", "#10=B"}));
  EXPECT_EQ(window.lists["cmbEntityWahl"].selected, 0);
  EXPECT_EQ(window.Text("lblDateiname"), "model.stp (5 entities)");
  EXPECT_EQ(window.panels["Status"], "Choose item to add to Diagram");
  EXPECT_EQ(platform.OnlyMessage(), "STEP File successfully parsed in 0:00:00");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
  for (const char* key : {"ClearDiagram", "PrintDiagram", "Label", "SaveDiagram", "Snapshot",
                          "OpenStep", "OpenDiagram", "Suchen", "ParseFile", "FileInfo", "Liste"})
    EXPECT_TRUE(window.Button(key).enabled) << key;
  EXPECT_FALSE(window.Button("Cancel").enabled);
  EXPECT_FALSE(window.Button("RemoveEntity").enabled);
  for (const char* menu :
       {"mnuFile", "mnuFileInfo", "mnuSaveParsed", "mnuDrucken", "picDiagram", "cmbEntityWahl"})
    EXPECT_TRUE(window.Control(menu).enabled) << menu;
  EXPECT_EQ(session.op.OperationMode, "");
  EXPECT_EQ(hooks.loadDefaults, 1);
  EXPECT_EQ(hooks.sizedTables, 5);
}

TEST_F(Parser, BlanksAroundTokensDoNotBreakReferences) {
  // Written the way several CAD writers do: blanks before ")" and "(".
  Parse({"#20 = LINE ( '' , #21 , #22 ) ;", "#21=CARTESIAN_POINT ( '' , ( 0. , 0. ) ) ;",
         "#22=VECTOR('',#23 ,1.);", "#23=DIRECTION('',(1.,0.));"});
  EXPECT_EQ(Record(1).EntityName(), "LINE");
  EXPECT_EQ(Record(1).RelatedList(), (Strings{"#21", "#22"}));
  EXPECT_EQ(Record(1).RelatedIndexList(), (Ints{2, 3}));
  EXPECT_EQ(Record(3).RelatedIndexList(), (Ints{4}));
  EXPECT_EQ(Record(4).RelatingList(), (Strings{"#22"}));
  // The blank between the two ")" is still a piece of its own, now an empty one.
  EXPECT_EQ(Record(2).AttributesList(), (Strings{"''", "0.", "0.", ""}));
}

TEST_F(Parser, MalformedNamesAndDuplicatesParseOn) {
  Parse({"#5=A(#7);", "#x=B(#5);", "#7=C();", "#7=D(#5);", "#00003=E('s;t');",
         "#123456789012345678901234=F();"});
  ASSERT_EQ(session.table.InstanceCount, 6);
  Strings nrs;
  for (std::int32_t i = 1; i <= 6; ++i) nrs.push_back(Record(i).EntityNr());
  // Numeric order of any length, duplicates in file order, malformed names last.
  EXPECT_EQ(nrs, (Strings{"#00003", "#5", "#7", "#7", "#123456789012345678901234", "#x"}));
  EXPECT_EQ(Record(2).RelatedIndexList(), (Ints{3, 4}));  // both records named #7
  EXPECT_EQ(Record(2).RelatingList(), (Strings{"#7", "#x"}));
  EXPECT_EQ(Record(1).AttributesList(), (Strings{"'s;t'"}));  // a ";" in a string ends nothing

  // A record without "=" goes last, though its name is a number smaller than others.
  platform.messages.clear();
  Parse({"#1;", "#1=A(#2);", "#2=B(#1,#3);", "#3=C(#2);"});
  ASSERT_EQ(session.table.InstanceCount, 4);
  EXPECT_EQ(Record(4).EntityNr(), "#1");
  EXPECT_EQ(Record(2).RelatedIndexList(), (Ints{1, 3, 4}));  // both records named #1
  EXPECT_EQ(Record(4).RelatingIndexList(), (Ints{2}));
}

TEST_F(Parser, ReferencesResolveAsAComparisonOfEveryPairWould) {
  // Random references, names given twice, references to missing instances and to the record
  // itself; the resolved lists must equal those of the plain nested comparison.
  std::mt19937 random(7);
  std::vector<std::string> lines;
  for (int k = 0; k < 300; ++k) {
    std::string line = "#" + std::to_string(random() % 260 + 1) + "=R(";
    for (int r = random() % 5; r > 0; --r) line += "#" + std::to_string(random() % 280) + ",";
    lines.push_back(line + "1);");
  }
  std::string text = "ISO-10303-21;\r\nDATA;\r\n";
  for (const auto& l : lines) text += l + "\r\n";
  OpenStepFile(session, dir.Write("r.stp", text + "END-ISO-10303-21;\r\n"));
  ParseStepFile(session);
  ASSERT_TRUE(session.tableComplete);
  const InstanceTable& t = session.table;
  for (std::int32_t i = 1; i <= t.InstanceCount; ++i) {
    Strings relating;
    Ints relatingIndex, relatedIndex;
    for (std::int32_t j = 1; j <= t.InstanceCount; ++j) {
      for (const std::string& k : t[j].RelatedList())
        if (k == t[i].EntityNr()) relating.push_back(t[j].EntityNr()), relatingIndex.push_back(j);
      for (const std::string& k : t[i].RelatedList())
        if (k == t[j].EntityNr()) relatedIndex.push_back(j);
    }
    ASSERT_EQ(t[i].RelatingList(), relating) << i;
    ASSERT_EQ(t[i].RelatingIndexList(), relatingIndex) << i;
    ASSERT_EQ(t[i].RelatedIndexList(), relatedIndex) << i;
  }
}

TEST_F(Parser, SeveralRecordsOnOneLineAreAllKept) {
  Parse({"#1=A();#2=B(#1);", "#3=C(); /* c */ #4=D(#3);", "#5=E(#6);#6=F(", "  #5,'x');",
         "#7=G('a;#8=H');"});
  Strings nrs;
  for (std::int32_t i = 1; i <= session.table.InstanceCount; ++i)
    nrs.push_back(Record(i).EntityNr());
  // A ";" in a string ends no record, so what follows it there is no record of its own.
  EXPECT_EQ(nrs, (Strings{"#1", "#2", "#3", "#4", "#5", "#6", "#7"}));
  EXPECT_EQ(Record(2).RelatedIndexList(), (Ints{1}));
  EXPECT_EQ(Record(4).RelatedList(), (Strings{"#3"}));
  EXPECT_EQ(Record(6).EntityName(), "F");  // continued on the next line
  EXPECT_EQ(Record(6).RelatedIndexList(), (Ints{5}));
  EXPECT_EQ(Record(6).AttributesList(), (Strings{"'x'"}));
  EXPECT_EQ(Record(5).RelatingIndexList(), (Ints{6}));
  EXPECT_EQ(Record(7).AttributesList(), (Strings{"'a;#8=H'"}));
}

// Inside a string no character has a role: each case is a record (on one line or more) with
// strings holding one of them, read whole (name, values, references), counted once by the
// loader and followed by a record it leaves alone.
TEST_F(Parser, StringsAreReadWhole) {
  const struct {
    std::vector<std::string> lines;
    std::string name;
    Strings attributes, related;
  } cases[] = {
      {{"#1=IFCAPPLICATION(#2,'2026','Modeller 2026 (ENU)','Modeller');"},
       "IFCAPPLICATION",
       {"'2026'", "'Modeller 2026 (ENU)'", "'Modeller'"},
       {"#2"}},
      {{"#1=A('x)y(',#2);"}, "A", {"'x)y('"}, {"#2"}},
      {{"#1=A('Acme, Inc.');"}, "A", {"'Acme, Inc.'"}, {}},
      {{"#1=A('a;b',#2);"}, "A", {"'a;b'"}, {"#2"}},
      {{"#1=A('/* no comment */',#2);"}, "A", {"'/* no comment */'"}, {"#2"}},
      {{"#1=A('#2','x #2');"}, "A", {"'#2'", "'x #2'"}, {}},
      {{"#1=A('it''s (a), b;');"}, "A", {"'it''s (a), b;'"}, {}},
      {{"#1 = A ( '  two  blanks , ' , #2 ) ;"}, "A", {"'  two  blanks , '"}, {"#2"}},
      // An apostrophe in a comment opens no string.
      {{"#1=A('x' , #2 /* don't, ; */ , 'e''');"}, "A", {"'x'", "'e'''"}, {"#2"}},
      {{"#1=(B('p(q')C('r,s',#2));"}, "B,C", {"'p(q'", "'r,s'"}, {"#2"}},
      {{"#1=A(LABEL('a(b'),'');"}, "A,LABEL", {"'a(b'", "''"}, {}},
      {{"#1=A('first;", "second /* x */',", "#2);"}, "A", {"'first;second /* x */'"}, {"#2"}},
      // An escape takes the apostrophe after it, as writers encode a character by it; an
      // escaped backslash takes nothing.
      {{"#1=A('abc\\S\\'def; (#2)',#2);"}, "A", {"'abc\\S\\'def; (#2)'"}, {"#2"}},
      {{"#1=A('ends in \\S\\'',#2);"}, "A", {"'ends in \\S\\''"}, {"#2"}},
      {{"#1=A('C:\\\\',#2);"}, "A", {"'C:\\\\'"}, {"#2"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = c.lines;
    lines.push_back("#2=B();");
    platform.messages.clear();
    std::string text =
        StepText({"ISO-10303-21;", "HEADER;", "FILE_NAME('x');", "ENDSEC;", "DATA;"});
    for (const std::string& line : lines) text += line + "\r\n";
    text += StepText({"ENDSEC;", "END-ISO-10303-21;"});
    OpenStepFile(session, dir.Write("strings.stp", text));
    ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
    EXPECT_EQ(session.op.InstanceRecords, 2) << c.lines[0];
    ParseStepFile(session);
    ASSERT_EQ(session.table.InstanceCount, 2) << c.lines[0];
    EXPECT_EQ(Record(1).EntityName(), c.name) << c.lines[0];
    EXPECT_EQ(Record(1).AttributesList(), c.attributes) << c.lines[0];
    EXPECT_EQ(Record(1).RelatedList(), c.related) << c.lines[0];
    EXPECT_EQ(Record(2).RelatingList(), c.related.empty() ? Strings{} : Strings{"#1"})
        << c.lines[0];
    EXPECT_EQ(Record(2).EntityName(), "B") << c.lines[0];
  }
}

TEST_F(Parser, PlusInANameMovesPiecesToTheValues) {
  // A "+" in a name outside strings; the values keep their strings whole.
  Parse({"#1=F+G('x,y',#2,1);", "#2=G('a+(b');"});
  EXPECT_EQ(Record(1).EntityName(), "F");
  EXPECT_EQ(Record(1).AttributesList(), (Strings{"G+'x,y'", "1"}));
  EXPECT_EQ(Record(2).EntityName(), "G");  // a "+" and a "(" in a string are text
  EXPECT_EQ(Record(2).AttributesList(), (Strings{"'a+(b'"}));
  EXPECT_EQ(Record(1).RelatedIndexList(), (Ints{2}));
  EXPECT_EQ(Record(2).RelatingList(), (Strings{"#1"}));
}

// Instance indexes beyond 16 bits, here in a table that outgrows the room made for it: the
// loader, which does not remove comments, counts every second record of these lines.
TEST_F(Parser, TablesBeyondSixteenBitIndexes) {
  std::string data;
  for (int i = 1; i <= 40000; i += 2)
    data += "#" + std::to_string(i) + "=A(#" + std::to_string(i + 1) + ");/* c */#" +
            std::to_string(i + 1) + "=B(#" + std::to_string(i) + ");\r\n";
  OpenStepFile(session, dir.Write("many.stp", "ISO-10303-21;\r\nDATA;\r\n" + data +
                                                  "ENDSEC;\r\nEND-ISO-10303-21;\r\n"));
  ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
  EXPECT_EQ(session.op.InstanceRecords, 20000);
  ParseStepFile(session);
  EXPECT_TRUE(platform.OnlyMessage().starts_with("STEP File successfully parsed in"));
  ASSERT_TRUE(session.tableComplete);
  ASSERT_EQ(session.table.InstanceCount, 40000);
  EXPECT_EQ(Record(40000).EntityNr(), "#40000");
  EXPECT_EQ(Record(40000).RelatedIndexList(), (Ints{39999}));
  EXPECT_EQ(Record(39999).RelatingIndexList(), (Ints{40000}));
  EXPECT_EQ(Record(32768).RelatingIndexList(), (Ints{32767}));
  const ListState& list = window.lists["cmbEntityWahl"];
  ASSERT_EQ(list.items.size(), 40000u);
  EXPECT_EQ(list.items[39999], "#40000=B");
  EXPECT_EQ(window.Text("lblDateiname"), "many.stp (40000 entities)");
}

TEST_F(Parser, DuplicateNamesBeyondTheBoundAreRefusedBeforeBuilding) {
  // 8,000 records "#1=A(#1);" would need 64 million back-references.
  std::vector<std::string> lines(8000, "#1=A(#1);");
  lines.push_back("#2=B(#1);");
  std::string text = "ISO-10303-21;\r\nDATA;\r\n";
  for (const auto& l : lines) text += l + "\r\n";
  OpenStepFile(session, dir.Write("dup.stp", text + "END-ISO-10303-21;\r\n"));
  ParseStepFile(session);
  EXPECT_EQ(platform.OnlyMessage(),
            "The instance name #1 is given to 8000 instances of this STEP File: its references "
            "would need 64008000 back-references, more than Trellith can hold. Please give "
            "every instance a name of its own.");
  EXPECT_FALSE(session.tableComplete);
  EXPECT_EQ(session.table.InstanceCount, 0);
  EXPECT_EQ(window.panels["Status"], "Ready to parse file...");
  EXPECT_TRUE(window.lists["cmbEntityWahl"].items.empty());
}

TEST_F(Parser, RecordsGrowAfterParsingWithoutDisturbingOthers) {
  // The way the diagram file reader fills a table: texts and lists appended record by record,
  // also to a record whose lists are followed by another's.
  Parse({"#1=A(#2,'s',1.5);", "#2=B('t');"});
  clsEntity& a = session.table[1];
  a.AddAttributes("2.5");  // its other values are split first
  session.table[2].AddRelated("#1");
  a.AddRelated("#" + std::string(5000, '9'));  // the text store grows
  a.AddRelatingIndex(7);
  EXPECT_EQ(a.AttributesList(), (Strings{"'s'", "1.5", "2.5"}));
  EXPECT_EQ(a.RelatedList(), (Strings{"#2", "#" + std::string(5000, '9')}));
  EXPECT_EQ(a.RelatingIndexList(), (Ints{7}));
  EXPECT_EQ(session.table[2].RelatedList(), (Strings{"#1"}));
  EXPECT_EQ(session.table[2].AttributesList(), (Strings{"'t'"}));
  EXPECT_EQ(session.table[2].RelatingList(), (Strings{"#1"}));
  EXPECT_EQ(a.EntityNr(), "#1");

  InstanceTable table;
  table.Reset(2);
  for (const char* nr : {"#10", "#20"}) {
    clsEntity& r = table.Append();
    r.EntityNr(nr);
    r.EntityName("P");
  }
  table[1].AddRelated("#20");
  table[2].AddRelated("#10");
  table[1].AddRelated("#30");  // not the last list of its kind any more
  EXPECT_EQ(table[1].RelatedList(), (Strings{"#20", "#30"}));
  EXPECT_EQ(table[2].RelatedList(), (Strings{"#10"}));
  EXPECT_EQ(table[2].EntityName(), "P");
}

TEST_F(Parser, HugeRecord) {
  std::string big = "#1=POLY_LOOP('',(";
  for (int i = 0; i < 100000; ++i) big += "#2,";  // about 1 MB in one line
  big += "#2));";
  Parse({big, "#2=CARTESIAN_POINT('',(0.,0.,0.));"});
  EXPECT_EQ(Record(1).CountRelated(), 100001);
  EXPECT_EQ(Record(2).CountRelating(), 100001);
  EXPECT_EQ(Record(1).CountRelatedIndex(), 100001);
}

TEST_F(Parser, CancelInEachPhaseDiscardsTheTable) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back("#" + std::to_string(i) + "=A(#1);");
  std::string text = "ISO-10303-21;\r\nDATA;\r\n";
  for (const auto& l : lines) text += l + "\r\n";
  text += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  // Reading yields per line (44 lines), then the first and second runs per record (the last
  // yield of the second run is the 124th).
  for (int cancelAt : {5, 60, 100, 124}) {
    testing::StepFixture f;
    OpenStepFile(f.session, f.dir.Write("c.stp", text));
    f.window.SetText("lblDateiname", "c.stp (44 lines)");
    f.CancelAtEvent(f.platform.doEventsCalls + cancelAt);
    ParseStepFile(f.session);
    EXPECT_EQ(f.platform.OnlyMessage(), "File parsing aborted.") << cancelAt;
    EXPECT_FALSE(f.session.tableComplete);
    EXPECT_EQ(f.session.table.InstanceCount, 0);
    EXPECT_FALSE(f.session.op.AbortRequested);
    EXPECT_EQ(f.session.op.OperationMode, "");
    EXPECT_TRUE(f.window.lists["cmbEntityWahl"].items.empty());
    EXPECT_EQ(f.window.Text("lblDateiname"), "c.stp (44 lines)");
    EXPECT_EQ(f.window.panels["Status"], "Ready to parse file...");
    EXPECT_TRUE(f.window.Button("ParseFile").enabled);
    EXPECT_FALSE(f.window.Button("Cancel").enabled);
    EXPECT_FALSE(f.window.Button("SaveDiagram").enabled);
    EXPECT_FALSE(f.window.Control("picDiagram").enabled);
  }
}

TEST_F(Parser, FileGoneBeforeParsingLeavesNoTable) {
  Parse({"#1=A();"});
  ASSERT_TRUE(session.tableComplete);
  std::remove(session.op.StepFile.c_str());
  platform.messages.clear();
  ParseStepFile(session);
  EXPECT_EQ(platform.OnlyMessage(),
            "Error accessing the input file. Please make sure that you have read access to the "
            "file.");
  EXPECT_FALSE(session.tableComplete);
  EXPECT_EQ(session.table.InstanceCount, 0);
  EXPECT_EQ(window.panels["Status"], "Ready to parse file...");
  EXPECT_FALSE(window.Button("Cancel").enabled);
}

// The parser reads the file again and takes what it finds, more or fewer records than the
// loader counted.
TEST_F(Parser, FileChangedSinceLoadingIsParsedAsItIsNow) {
  auto fileOf = [](int records) {
    std::string text = "ISO-10303-21;\r\nDATA;\r\n";
    for (int i = 1; i <= records; ++i) text += "#" + std::to_string(i) + "=A();\r\n";
    return text + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  };
  for (const auto& [loaded, parsed] : {std::pair{100, 40000}, std::pair{40000, 3}}) {
    testing::StepFixture f;
    OpenStepFile(f.session, f.dir.Write("changed.stp", fileOf(loaded)));
    ASSERT_TRUE(f.platform.messages.empty()) << f.platform.OnlyMessage();
    f.dir.Write("changed.stp", fileOf(parsed));
    ParseStepFile(f.session);
    EXPECT_TRUE(f.session.tableComplete) << f.platform.OnlyMessage();
    EXPECT_EQ(f.session.table.InstanceCount, parsed);
  }
}

// Memory running out in any phase ends the parse with its message and no file loaded: the
// same parse would only run out again.
TEST_F(Parser, RunningOutOfMemoryLeavesNoFileLoaded) {
  std::string text = "ISO-10303-21;\r\nDATA;\r\n";
  for (int i = 1; i <= 40; ++i) text += "#" + std::to_string(i) + "=A(#1);\r\n";
  text += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  // The yields as in the test of Cancel: reading, first run, second run.
  for (int failAt : {5, 60, 100}) {
    testing::StepFixture f;
    OpenStepFile(f.session, f.dir.Write("m.stp", text));
    ASSERT_TRUE(f.platform.messages.empty()) << f.platform.OnlyMessage();
    f.platform.tickStep = 50;
    f.platform.onDoEvents = [failAt, first = f.platform.doEventsCalls](int call) {
      if (call == first + failAt) throw std::bad_alloc();
    };
    ParseStepFile(f.session);
    EXPECT_EQ(f.platform.OnlyMessage(),
              "There is not enough memory to parse this STEP File. Please close other programs "
              "and try again.")
        << failAt;
    EXPECT_FALSE(f.session.tableComplete);
    EXPECT_EQ(f.session.table.InstanceCount, 0);
    EXPECT_EQ(f.session.op.OperationMode, "");
    EXPECT_TRUE(f.window.lists["cmbEntityWahl"].items.empty());
    EXPECT_EQ(f.window.panels["Status"], "No STEP file loaded.") << failAt;
    EXPECT_EQ(f.window.caption, "Trellith");
    EXPECT_EQ(f.window.Text("lblDateiname"), "");
    EXPECT_EQ(f.window.pointer, Pointer::Normal);
    for (const char* key : {"OpenStep", "OpenDiagram"}) EXPECT_TRUE(f.window.Button(key).enabled);
    for (const char* key : {"ParseFile", "FileInfo", "Cancel", "SaveDiagram", "Liste"})
      EXPECT_FALSE(f.window.Button(key).enabled) << key;
    for (const char* menu : {"mnuParse", "mnuSaveParsed"})
      EXPECT_FALSE(f.window.Control(menu).enabled) << menu;
    EXPECT_TRUE(f.window.Control("mnuFile").enabled);
  }
}

TEST_F(Parser, ReportsElapsedTimeAndNeedsALoadedFile) {
  ParseStepFile(session);  // nothing loaded: nothing happens
  EXPECT_TRUE(platform.messages.empty());
  platform.tickStep = 0;
  platform.onDoEvents = [this](int) { platform.now += 65'000; };
  Parse({"#1=A();"});
  // The clock moved 65 s at each of the 10 yields: 8 lines read, one per run.
  EXPECT_EQ(platform.OnlyMessage(), "STEP File successfully parsed in 0:10:50");
}

TEST(ClsEntity, TextBoxIndexIsSixteenBitAndOutOfRangeReadsEmpty) {
  clsEntity e;
  e.TextBoxIndex(-1);
  EXPECT_EQ(e.TextBoxIndex(), -1);
  e.TextBoxIndex(32767);
  EXPECT_EQ(e.TextBoxIndex(), 32767);
  EXPECT_EQ(e.Related(1), "");
  EXPECT_EQ(e.RelatedIndex(0), 0);
  EXPECT_EQ(e.CountRelating(), 0);
  // A record on its own keeps its texts and lists in a storage of its own.
  e.EntityNr("#4");
  e.AddRelating("#9");
  e.AddRelatingIndex(3);
  clsEntity moved = std::move(e);
  EXPECT_EQ(moved.EntityNr(), "#4");
  EXPECT_EQ(moved.Relating(1), "#9");
  EXPECT_EQ(moved.RelatingIndex(1), 3);
  EXPECT_EQ(moved.EntityName(), "");
}

}  // namespace
}  // namespace quorvel
